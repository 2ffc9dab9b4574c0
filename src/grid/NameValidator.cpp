/*
 * Repairs the text in place instead of rejecting it, so the answer is Acceptable throughout; "ab
 * c" with the cursor at 3 becomes "ABC" with it at 2.
 */
#include "grid/NameValidator.h"

#include "grid/NameKeyFilter.h"

QValidator::State NameValidator::validate(QString& input, int& pos) const {
    QString kept;
    int keptBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar ch = input.at(i).toUpper();
        if (NameKeyFilter::IsNameCharacter(ch)) {
            kept += ch;
            keptBeforeCursor += i < pos ? 1 : 0;
        }
    }
    input = kept;
    pos = keptBeforeCursor;
    return Acceptable;
}
