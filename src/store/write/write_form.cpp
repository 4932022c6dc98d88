#include "store/write/write_form.h"

#include "db/connection.h"
#include "store/write/grant_writer.h"
#include "store/write/row_writer.h"

namespace wdx::store {

namespace {

constexpr std::string_view FirebirdPrefix = "Firebird ";
// The first version that refuses DML on system tables.
constexpr int FirstStatementsMajor = 3;

} // namespace

WriteForm writeFormForVersion(std::string_view serverVersion) {
    const auto at = serverVersion.find(FirebirdPrefix);
    if (at == std::string_view::npos)
        return WriteForm::Rows;
    int major = 0;
    for (std::size_t i = at + FirebirdPrefix.size();
         i < serverVersion.size() && serverVersion[i] >= '0' && serverVersion[i] <= '9'; ++i)
        major = major * 10 + (serverVersion[i] - '0');
    return major >= FirstStatementsMajor ? WriteForm::Statements : WriteForm::Rows;
}

WriteForm writeFormOf(const db::Connection& connection) {
    return writeFormForVersion(connection.serverVersion());
}

SlotWriterFactory slotWriterFactory(WriteForm form) {
    if (form == WriteForm::Rows)
        return [](const WriteTarget& target) { return std::make_unique<RowWriter>(target); };
    return [](const WriteTarget& target) { return std::make_unique<GrantWriter>(target); };
}

} // namespace wdx::store
