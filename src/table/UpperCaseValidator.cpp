/*
 * Rewrites the text in place, so lower-case input is converted, not refused.
 */
#include "table/UpperCaseValidator.h"

QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const {
    (void)pos;
    input = input.toUpper();
    return Acceptable;
}
