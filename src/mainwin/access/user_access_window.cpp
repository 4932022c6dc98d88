/*
 * Shows one user's effective privileges under a chosen login role. compute() reads the store rows
 * in her scope, refills the role list, works out privileges and reach now and after saving, and
 * hands them to the grid's model. explainCurrentCell() then words the current cell from that model
 * and from indexes holding the chains on the cell's object. The login is read back from the role
 * list's text, so the list is filled before a view is computed. The cell's indexes depend on the
 * rows last read and are dropped whenever those are replaced.
 */
#include "mainwin/access/user_access_window.h"

#include "controls/drop_down_list.h"
#include "effective/access_text.h"
#include "effective/grant_chain.h"
#include "effective/reach.h"
#include "mainwin/access/access_source.h"
#include "mainwin/access/access_why.h"
#include "mainwin/access/reach_scope.h"
#include "mainwin/grid/cell_tool_tip.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/privilege_slice.h"
#include "mainwin/window_parts.h"

#include <QSignalBlocker>

namespace wdx::mainwin {

// login() tells these two entries from real roles by comparing text, so the list must show exactly
// these strings.
const QString UserAccessWindow::AnyRole = QStringLiteral("<any role>");
const QString UserAccessWindow::NoRole = QStringLiteral("<no role>");

namespace {

store::ObjectRef storeRef(const effective::NameKey& key) {
    return {std::string(key.name), key.type};
}

// The grantee that stands for all users is worded as "everyone", which fits both the window title
// and a sentence such as "everyone holds nothing in this database."
QString nameOf(const std::string& user) {
    return user == effective::PublicName ? QStringLiteral("everyone")
                                         : QString::fromStdString(user);
}

} // namespace

UserAccessWindow::UserAccessWindow(AccessSource& source, const IconList& icons, std::string user,
                                   HidesSystemObjects hidesSystemObjects, QWidget* parent)
    : AccessWindow(source, icons, parent)
    , m_user(std::move(user))
    , m_hidesSystemObjects(std::move(hidesSystemObjects))
    , m_model(source.slice().objectCatalogue()) {
    setObjectName(QStringLiteral("userAccess"));
    setWindowTitle(QStringLiteral("Effective privileges of ") + nameOf(m_user));
    build(m_model, QStringLiteral("Effective"), QStringLiteral("of user"), nameOf(m_user));
    titleLabel(&sideStrip(), "roleLabel", {0, 0, 81, 21}, QStringLiteral("Login role"));
    m_roles = framedList(&sideStrip(), "roleFrame", {84, 3, 107, 15}, "roles");
    m_roles->setToolTip(QStringLiteral("the role named at login"));
    m_roles->addItem(AnyRole);
    m_roles->addItem(NoRole);
    // Qt sends activated only when the person picks an entry, so the refill in fillRoles(), which
    // compute() makes, does not start another refresh.
    connect(m_roles, &QComboBox::activated, this, [this] { refresh(); });
}

// An empty text, as when the list has no current entry, counts as any role. A role's name is
// passed on without checking that she holds it.
effective::Login UserAccessWindow::login() const {
    const QString chosen = m_roles->currentText();
    if (chosen == AnyRole || chosen.isEmpty())
        return effective::Login::withAnyRole(m_user);
    if (chosen == NoRole)
        return effective::Login::withoutRole(m_user);
    return effective::Login::withRole(m_user, chosen.toStdString());
}

// Joins her roles now with those after saving, without duplicates: A and B now, B and C after
// saving, give the two fixed entries, then A, B, C. Both index pointers are dereferenced, so
// afterSaving must be set even when nothing is pending.
void UserAccessWindow::fillRoles(const store_access::AccessIndexes& indexes) {
    QStringList roles{AnyRole, NoRole};
    for (const auto* index : {indexes.now.get(), indexes.afterSaving.get()}) {
        for (std::string_view role : index->rolesOf(m_user)) {
            const QString name =
                QString::fromUtf8(role.data(), static_cast<qsizetype>(role.size()));
            if (!roles.contains(name))
                roles << name;
        }
    }
    // A role she no longer has stays chosen: it gives none, as the server gives none.
    const QString chosen = m_roles->currentText();
    if (!chosen.isEmpty() && !roles.contains(chosen))
        roles << chosen;
    // Clearing and refilling moves the current entry; blocked signals keep these passing states
    // from listeners.
    const QSignalBlocker quiet(m_roles);
    m_roles->clear();
    m_roles->addItems(roles);
    // An empty choice is not in the list: indexOf gives -1, which becomes 0, the entry for any
    // role.
    m_roles->setCurrentIndex(std::max(0, static_cast<int>(roles.indexOf(chosen))));
}

void UserAccessWindow::compute() {
    const std::shared_ptr<const effective::ObjectUses> uses = source().uses();
    store_access::AccessScope scope = store_access::AccessScope::ofUser(m_user);
    // The scope has to be widened before rows() reads with it, because everything below is worked
    // out from those rows.
    addReachGrantees(scope, *uses, *source().objects());
    m_rows = source().rows(scope);
    const store_access::AccessIndexes& indexes = m_rows->indexes();
    // Must come before login(), which reads the current text of the list filled here.
    fillRoles(indexes);
    const effective::Login chosen = login();
    effective::UserPrivileges now = effective::effectivePrivileges(*indexes.now, chosen);
    // Nothing pending: the view after saving is the one of now.
    std::optional<effective::UserPrivileges> after;
    if (indexes.pending())
        after = effective::effectivePrivileges(*indexes.afterSaving, chosen);
    // Reach is derived from the privileges, so it is computed before they are moved into the model
    // below.
    effective::Reach reachNow = effective::reachOf(effective::ReachIndex(*indexes.now, *uses), now);
    effective::Reach reachAfter =
        after ? effective::reachOf(effective::ReachIndex(*indexes.afterSaving, *uses), *after)
              : reachNow;
    // The current cell stays on its object and kind where it can.
    const GridCoord current = grid().currentCell();
    // The name is copied into a string of its own, since setViews() replaces the model's rows
    // before the object is looked up again.
    std::optional<std::pair<std::string, effective::ObjectType>> object;
    if (const auto key = m_model.rowObject(current.row - 1))
        object.emplace(std::string(key->name), key->type);
    m_model.setViews(std::move(now), std::move(after),
                     m_hidesSystemObjects && m_hidesSystemObjects(), std::move(reachNow),
                     std::move(reachAfter));
    // These indexes were made from the former rows. Without the reset, an unchanged object would
    // go on being explained from them.
    m_cellObject.reset();
    m_cellIndexes = {};
    // A row that is found is shifted past the fixed rows; an object that lost its row sends the
    // current cell to the first data row. The column stays in both cases.
    const int row = object ? m_model.rowOf({object->first, object->second}) : -1;
    grid().setCurrentCell(
        {current.column, row >= 0 ? row + DrawGrid::FixedRows : DrawGrid::FixedRows});
}

// Adds the fixed columns and rows that explainCurrentCell() subtracts again. Without a row for the
// object the current cell does not move and the result is false.
bool UserAccessWindow::showCell(const effective::NameKey& object, store::PrivilegeKind kind) {
    const int row = m_model.rowOf(object);
    if (row < 0)
        return false;
    grid().setCurrentCell(
        {store::kindIndex(kind) + DrawGrid::FixedColumns, row + DrawGrid::FixedRows});
    return true;
}

// Takes the login from the role list, as compute() did, so that the reasons given belong to the
// role the grid was computed for. The index passed in decides whether they describe now or after
// saving.
QString UserAccessWindow::explained(const effective::AccessIndex& index,
                                    const effective::NameKey& object, effective::PrivilegeKind p,
                                    const CellAnswer& answer) const {
    const effective::Login chosen = login();
    const auto explanations = cellExplanations(
        [&](std::string_view column) {
            return effective::explain(index, chosen, object, p, column);
        },
        answer);
    return cellWhyText(answer, explanations);
}

void UserAccessWindow::explainCurrentCell() {
    const GridCoord current = grid().currentCell();
    const auto key = m_model.rowObject(current.row - DrawGrid::FixedRows);
    // True when the current row has no object, as in an empty grid, and also before compute() has
    // read any rows.
    if (!key || !m_rows) {
        showWhy({}, {});
        showSentence(nameOf(m_user) + QStringLiteral(" holds nothing in this database") +
                     (login().anyRole ? QString() : QStringLiteral(" with this login")) +
                     QLatin1Char('.'));
        return;
    }
    const std::string name(key->name);
    const effective::NameKey object{name, key->type};
    const store::ObjectRef ref = storeRef(object);
    // Moving along a row reuses the indexes; only a change of object fetches the chains again.
    if (m_cellObject != ref) {
        m_cellIndexes = m_rows->indexesWithChainsOn(ref);
        m_cellObject = ref;
    }
    const int column = current.column - DrawGrid::FixedColumns;
    const store::PrivilegeKind kind = accessColumnKind(column);
    const AccessCell cell = m_model.accessCell(current.row - DrawGrid::FixedRows, column);
    const QString now = explained(*m_cellIndexes.now, object, kind, cell.now);
    QString after = now;
    if (cell.pending()) {
        after = explained(*m_cellIndexes.afterSaving, object, kind, cell.afterSaving);
        // What is granted to everyone counts for her too, so those chained rows are added after
        // her own.
        store::PrivilegeRows chained = m_rows->chainedOf({m_user}, ref, kind);
        const store::PrivilegeRows everyone =
            m_rows->chainedOf({std::string(store::PublicName)}, ref, kind);
        chained.insert(chained.end(), everyone.begin(), everyone.end());
        if (!chained.empty())
            after += QLatin1Char('\n') + chainedText(chained);
    }
    // The model counts its columns from 0 and privilegeName() from 1, so column 0 asks for name 1.
    showWhy(privilegeName(column + 1),
            pendingWhyText(privilegeOnObject(kind, ref), cell, after, now));

    const std::string sentenceNow = effective::accessSentence(m_model.now(), name, key->type) +
                                    reachSentences(m_model.reachNow(), name, key->type);
    const std::string sentenceAfter =
        effective::accessSentence(m_model.afterSaving(), name, key->type) +
        reachSentences(m_model.reachAfterSaving(), name, key->type);
    showSentence(sentencesText(sentenceNow, sentenceAfter));
}

} // namespace wdx::mainwin
