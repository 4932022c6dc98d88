#include "store/catalogue.h"

#include "store/ascii_text.h"

#include <QString>

namespace wdx::store {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Case-insensitive in the user's locale; ASCII names need no decoding.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b))
        return equalIgnoringAsciiCase(a, b);
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

} // namespace

const CatalogueEntry* ObjectCatalogue::find(std::string_view name) const {
    for (const CatalogueEntry& entry : m_entries) {
        if (equalIgnoringCase(entry.name, name))
            return &entry;
    }
    return nullptr;
}

} // namespace wdx::store
