#pragma once
// Members of a project-file object that this program does not know, such as
// those a later version writes. They are kept as their JSON text under their
// key and written back on save with every number token unchanged, so the file
// stays whole for the version that wrote it.
#include <functional>
#include <map>
#include <string>

namespace hlm::model {

//! Key → the member's value as compact JSON text, keys in ascending order.
using ForeignMembers = std::map<std::string, std::string, std::less<>>;

}  // namespace hlm::model
