/*
 * Looks up catalogue entries by name with a linear scan, comparing plain ASCII by bytes and
 * anything else through Qt.
 */
#include "store/u_wdx_catalogue.h"

#include "store/u_wdx_model.h"

#include <QString>

namespace wdx {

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
    // One non-ASCII name sends both through Qt, since SameName folds only a to z and would tell é
    // from É.
    if (isAscii(a) && isAscii(b))
        return SameName(a, b);
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

} // namespace

const TCatalogueEntry* TObjectCatalogue::Find(std::string_view name) const {
    for (const TCatalogueEntry& entry : entries_) {
        // The result points into the entry vector, so a later Append or Clear can invalidate it.
        if (equalIgnoringCase(entry.Name, name))
            return &entry;
    }
    return nullptr;
}

} // namespace wdx
