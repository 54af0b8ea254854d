// The error of a strict field fill (`XmlUtil::Converter<T>::Read`): a field's text that does
// not convert, with the field, the text and why, so a loader can say where it stood.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Quor::Utils {

class BadFieldText : public std::invalid_argument {
public:
    BadFieldText(std::string field, std::string text, const std::string& reason)
        : std::invalid_argument(field + " = " + text + ": " + reason),
          field_(std::move(field)),
          text_(std::move(text)),
          reason_(reason) {}

    /// The field's name, as its element is called.
    const std::string& field() const { return field_; }
    /// The text that did not convert: the field's, or one item of a list field.
    const std::string& text() const { return text_; }
    /// Why it does not convert, e.g. "'4x0' is not a valid float".
    const std::string& reason() const { return reason_; }

private:
    std::string field_;
    std::string text_;
    std::string reason_;
};

}  // namespace Quor::Utils
