#include "files/plantext/PlanTextBounds.h"

#include "files/plantext/PlanTextFormat.h"

namespace {

// Walks the text as TOML's lexer would see strings and comments, only far enough to tell the
// brackets of its structure from those inside a value or a comment.
class NestingScanner {
public:
    explicit NestingScanner(std::string_view text) : text_(text) {}

    std::optional<BoundsViolation> Scan() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '#') {
                const bool firstLine = position_.line == 1 && position_.column == 1 &&
                                       text_.substr(0, text_.find('\n')) == kPlanTextFirstLine;
                commentSeen_ = commentSeen_ || !firstLine;
                SkipTo('\n');
            } else if (c == '"' || c == '\'') {
                SkipString(c);
            } else if (c == '[' || c == '{') {
                if (++depth_ > kPlanTextMaxNesting) {
                    return BoundsViolation{position_, "brackets and braces nest deeper than " +
                                                          std::to_string(kPlanTextMaxNesting) +
                                                          " levels; a plan text nests two"};
                }
                Advance();
            } else if (c == ']' || c == '}') {
                depth_ = depth_ > 0 ? depth_ - 1 : 0;
                Advance();
            } else {
                Advance();
            }
        }
        return std::nullopt;
    }

    // Whether the text holds a comment besides the first line the writer puts there.
    bool CommentSeen() const { return commentSeen_; }

private:
    void Advance() {
        if (text_[at_] == '\n') {
            ++position_.line;
            position_.column = 1;
        } else {
            ++position_.column;
        }
        ++at_;
    }

    // Up to, not over, the next `end` (the parser reports what follows).
    void SkipTo(char end) {
        while (at_ < text_.size() && text_[at_] != end) {
            Advance();
        }
    }

    // A basic ("...", with backslash escapes) or literal ('...') string, one-line or triple-quoted.
    // An unclosed one runs to the line's end (one-line) or the text's end; the parser refuses it.
    void SkipString(char quote) {
        const bool triple = text_.substr(at_, 3) == std::string(3, quote);
        const std::size_t opening = triple ? 3 : 1;
        for (std::size_t i = 0; i < opening; ++i) {
            Advance();
        }
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (!triple && c == '\n') {
                return;
            }
            if (quote == '"' && c == '\\' && at_ + 1 < text_.size()) {
                Advance();
                Advance();
                continue;
            }
            if (c == quote && (!triple || text_.substr(at_, 3) == std::string(3, quote))) {
                for (std::size_t i = 0; i < opening; ++i) {
                    Advance();
                }
                return;
            }
            Advance();
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    TextPosition position_;
    int depth_ = 0;
    bool commentSeen_ = false;
};

}  // namespace

std::optional<BoundsViolation> CheckPlanTextBounds(std::string_view text) {
    if (text.size() > kPlanTextMaxBytes) {
        return BoundsViolation{{1, 1},
                               "the file holds more than " + std::to_string(kPlanTextMaxBytes) +
                                   " bytes (1 MB); a plan text of 200 channels holds about 30 KB"};
    }
    return NestingScanner(text).Scan();
}

bool PlanTextHoldsComments(std::string_view text) {
    NestingScanner scanner(text);
    // A text too deep to scan to its end is one no reader takes, so its comments do not matter.
    return !scanner.Scan() && scanner.CommentSeen();
}
