/*
 * Walks the byte answers of the client library's info calls and checks the bytes left before each
 * read. An item cut out by findInfoItem can be decoded with infoInteger or lastCountedString, or
 * searched again when it holds items itself.
 */
#include "db/info_answer.h"

#include <ibase.h>

#include <algorithm>

namespace wdx::db {

namespace {

unsigned char byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

} // namespace

std::optional<std::string_view> findInfoItem(std::string_view answer, unsigned char tag) {
    std::size_t pos = 0;
    while (pos < answer.size()) {
        const unsigned char itemTag = byteAt(answer, pos);
        if (itemTag == isc_info_end || itemTag == isc_info_truncated)
            return std::nullopt;
        if (answer.size() - pos < 3)
            return std::nullopt;
        // The low byte comes first: the bytes 2 and 1 give 2 | (1 << 8) = 258.
        const std::size_t length = byteAt(answer, pos + 1) | (byteAt(answer, pos + 2) << 8);
        const std::size_t start = pos + 3;
        // Comparing with what is left, not with a summed end position, keeps a false length from
        // reaching past the answer.
        if (answer.size() - start < length)
            return std::nullopt;
        if (itemTag == tag)
            return answer.substr(start, length);
        pos = start + length;
    }
    return std::nullopt;
}

long infoInteger(std::string_view item) {
    const auto length = static_cast<short>(std::min<std::size_t>(item.size(), 4));
    return length == 0 ? 0 : static_cast<long>(isc_vax_integer(item.data(), length));
}

std::string lastCountedString(std::string_view item) {
    if (item.empty())
        return {};
    const unsigned count = byteAt(item, 0);
    std::size_t pos = 1;
    std::string_view last;
    for (unsigned i = 0; i < count && pos < item.size(); ++i) {
        const std::size_t length = byteAt(item, pos);
        ++pos;
        if (item.size() - pos < length)
            break;
        // A string cut short ends the loop, so the last whole one before it is kept.
        last = item.substr(pos, length);
        pos += length;
    }
    return std::string(last);
}

} // namespace wdx::db
