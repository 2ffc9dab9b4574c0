#pragma once

#include <QValidator>

// Turns whatever reaches the line edit, typed or pasted, into upper case.
class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
