// Fills any message of the schema by reflection, so checks can cover every class without naming one.
#pragma once

#include <google/protobuf/message.h>

namespace protocol_test {

// Sets every field: numbers to values distinct per tag (negative for signed ones, so the long
// varints show up), strings and bytes to non-empty text, two elements in each list, records
// filled the same way down to `depth` levels.
void FillEveryField(google::protobuf::Message& message, int depth = 8);

}  // namespace protocol_test
