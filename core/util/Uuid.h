#pragma once
// Random (version 4) UUIDs. Written in upper case, read in either case.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hlm::util {

struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    static Uuid random();
    static std::optional<Uuid> parse(std::string_view text);
    std::string toString() const;  // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
    bool isNil() const;

    friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

}  // namespace hlm::util
