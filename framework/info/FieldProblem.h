// A value a record read well but cannot be used with, found by the record's own check. A record
// type that has such rules declares `std::optional<Quor::Info::FieldProblem> Problem() const`;
// the record loader then refuses a record with a problem, naming the file, the line and the field.
//
//   std::optional<FieldProblem> Problem() const {
//       if (pads < 1) return FieldProblem{"pads", "a level has at least one pad"};
//       return std::nullopt;
//   }
#pragma once

#include <string>

namespace Quor::Info {

struct FieldProblem {
    std::string field;   ///< the field's name, as its element is called
    std::string reason;  ///< what is wrong, in a few words
};

}  // namespace Quor::Info
