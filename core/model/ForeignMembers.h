#pragma once
// Members of a project-file object that this program does not know, such as
// those a later version writes. They are kept as their JSON text under their
// key and written back on save with every number token unchanged, so the file
// stays whole for the version that wrote it.
#include <functional>
#include <map>
#include <cstddef>
#include <string>

namespace hlm::model {

//! Key → the member's value as compact JSON text, keys in ascending order.
using ForeignMembers = std::map<std::string, std::string, std::less<>>;

//! An element of a file's list that this program could not read (one a later
//! version wrote), kept as its compact JSON text and written back at its place.
struct ForeignElement {
    //! Its place among the list's elements in the file.
    std::size_t index = 0;
    //! The element as compact JSON text.
    std::string json;

    bool operator==(const ForeignElement&) const = default;
};

}  // namespace hlm::model
