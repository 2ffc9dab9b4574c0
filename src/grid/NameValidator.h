#pragma once

#include <QValidator>

// Keeps what reaches the channel-name editor, typed or pasted, to the characters a name can hold,
// in upper case; anything else is dropped, so the cell never shows what the image cannot store.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
