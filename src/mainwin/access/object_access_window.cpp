/*
 * Shows who may use one object and explains the cell the user stands on. compute finds the objects
 * on the ways to this one, reads the rows on them, derives the answers now and after saving and
 * hands them to the model. explainCurrentCell then words the current cell from the model and from
 * the rows and indexes compute left in m_rows and m_indexes, so these must come from the same run.
 * Before the first run the model has columns but no rows.
 */
#include "mainwin/access/object_access_window.h"

#include "controls/decorated_button.h"
#include "effective/access_text.h"
#include "effective/grant_chain.h"
#include "effective/reach.h"
#include "look/classic_look.h"
#include "mainwin/access/access_source.h"
#include "mainwin/access/access_why.h"
#include "mainwin/access/object_reach.h"
#include "mainwin/access/reach_scope.h"
#include "mainwin/access/user_access_model.h"
#include "mainwin/grid/cell_tool_tip.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/window_parts.h"

#include <set>

namespace wdx::mainwin {

namespace {

using Grantee = ObjectAccessModel::Grantee;

effective::NameKey keyOf(const store::ObjectRef& object) {
    return {object.name, object.type};
}

// What the object is, in words: a table or a view, a procedure ...
QString objectWords(const effective::AccessIndex& index, const store::ObjectRef& object) {
    // Tables and views share the Relation type, so the index has to tell them apart; a relation it
    // does not know is called a table.
    if (object.type == store::ObjectType::Relation) {
        const effective::DbObject* o = index.object(keyOf(object));
        return o && o->view ? QStringLiteral("view") : QStringLiteral("table");
    }
    return QString::fromStdString(store::objectTypeName(object.type));
}

// A user logs in; PUBLIC, roles and the other grantees do not.
bool logsIn(const Grantee& who) {
    // PUBLIC carries the User type too, so the type alone would let it pass.
    return who.type == effective::ObjectType::User && !who.everyone();
}

// One grantee's part of the object's reach, as a user's view holds it.
effective::Reach reachOfGrantee(const ObjectReach& reach, const std::string& grantee) {
    // Only names are compared, so the caller must first make sure that the grantee is of the User
    // type, as explainCurrentCell does.
    effective::Reach of;
    for (const effective::Reacher& r : reach.reachers) {
        if (r.grantee == grantee)
            of.lines.push_back(r.line);
    }
    for (const auto& [holder, f] : reach.failing) {
        if (holder == grantee)
            of.failing.push_back(f);
    }
    return of;
}

} // namespace

// The parameter is moved into m_object, so the body reads the member and not the parameter.
ObjectAccessWindow::ObjectAccessWindow(AccessSource& source, const IconList& icons,
                                       store::ObjectRef object, QWidget* parent)
    : AccessWindow(source, icons, parent)
    , m_object(std::move(object)) {
    setObjectName(QStringLiteral("objectAccess"));
    const QString name = QString::fromStdString(m_object.name);
    setWindowTitle(QStringLiteral("Who may use ") + name);
    // The columns are the kinds of the object's type: known before the answers.
    m_model.setAccess({m_object.name, keyOf(m_object).type, {}}, {});
    build(m_model, QStringLiteral("Who may"), QStringLiteral("use"), name);
    titleLabel(&sideStrip(), "objectLabel", {0, 0, 81, 21}, QStringLiteral("Object"));
    // The plate stays without a caption until compute, because telling a table from a view takes
    // an index.
    m_kindPlate = captionPlate(&sideStrip(), "objectKind");
    m_kindPlate->setCaptionFont(
        controls::Font{look::classicFont(true), common::colors::WindowText});
    m_kindPlate->setGeometry(84, 1, 107, 19);
}

void ObjectAccessWindow::compute() {
    // The uses come first: they decide which objects' rows have to be read. Reading the rows of
    // the object alone would miss the grants on a view or routine that leads to it.
    const std::shared_ptr<const effective::ObjectUses> uses = source().uses();
    const std::vector<store::ObjectRef> wayObjects = reachObjects(*uses, m_object);
    store_access::AccessScope scope;
    scope.objects = wayObjects;
    m_rows = source().rows(scope);
    m_indexes = m_rows->indexes();
    const effective::NameKey key = keyOf(m_object);
    effective::ObjectAccess now = effective::whoMay(*m_indexes.now, key);
    // With nothing pending the answers after saving are a copy of those now, which spares a second
    // evaluation and leaves no cell different.
    effective::ObjectAccess after =
        m_indexes.pending() ? effective::whoMay(*m_indexes.afterSaving, key) : now;
    // This and the reach after saving still read now and after, so both must be worked out before
    // setAccess moves those away.
    ObjectReach reachNow =
        objectReach(effective::ReachIndex(*m_indexes.now, *uses), m_object, wayObjects, now);
    ObjectReach reachAfter = m_indexes.pending()
                                 ? objectReach(effective::ReachIndex(*m_indexes.afterSaving, *uses),
                                               m_object, wayObjects, after)
                                 : reachNow;
    m_kindPlate->setCaption(objectWords(*m_indexes.now, m_object));
    // The grantee is remembered by name and type before setAccess rebuilds the rows, since her
    // number may change: if she stood in model row 3 and a new user sorts above her, she is in row
    // 4 afterwards and the cursor follows her.
    const GridCoord current = grid().currentCell();
    const std::optional<Grantee> who = m_model.rowGrantee(current.row - DrawGrid::FixedRows);
    m_model.setAccess(std::move(now), std::move(after), std::move(reachNow), std::move(reachAfter));
    // A grantee who has lost her row, or a cursor that was on none, leads to the first row. The
    // column can stay as it is, because the columns depend on the object's type, which does not
    // change.
    const int row = who ? m_model.rowOf(*who) : -1;
    grid().setCurrentCell(
        {current.column, row >= 0 ? row + DrawGrid::FixedRows : DrawGrid::FixedRows});
}

bool ObjectAccessWindow::showCell(const Grantee& grantee, store::PrivilegeKind kind) {
    const int row = m_model.rowOf(grantee);
    // A grantee without a row gives -1, which ends the loop before its first turn, so the cursor
    // stays where it was and the result is false.
    for (int column = 0; row >= 0 && column < m_model.columnCount(); ++column) {
        if (m_model.columnKind(column) == kind) {
            grid().setCurrentCell({column + DrawGrid::FixedColumns, row + DrawGrid::FixedRows});
            return true;
        }
    }
    return false;
}

// Explains one answer against one index; the caller must pair the index now with the answer now,
// and likewise after saving. The lambda explains a single column's privilege: for a real user
// through a login with any of her roles, for PUBLIC, roles and other grantees through what they
// are granted as grantees.
QString ObjectAccessWindow::explained(const effective::AccessIndex& index, const Grantee& who,
                                      effective::PrivilegeKind p, const CellAnswer& answer) const {
    const effective::NameKey object = keyOf(m_object);
    const auto explanations = cellExplanations(
        [&](std::string_view column) {
            return logsIn(who)
                       ? effective::explain(index, effective::Login::withAnyRole(who.name), object,
                                            p, column)
                       : effective::explainGrantee(index, {who.name, who.type}, object, p, column);
        },
        answer);
    return cellWhyText(answer, explanations);
}

// A user's sentence is worked out afresh from the index, roles included; access serves the other
// grantees alone. Both arguments must describe the same state.
std::string ObjectAccessWindow::sentence(const effective::AccessIndex& index,
                                         const effective::ObjectAccess& access,
                                         const Grantee& who) const {
    const effective::NameKey object = keyOf(m_object);
    if (who.type == effective::ObjectType::User)
        return effective::accessSentence(
            effective::effectivePrivilegesOn(index, effective::Login::withAnyRole(who.name),
                                             object),
            m_object.name, object.type);
    return effective::granteeSentence(access, who.name, who.type);
}

void ObjectAccessWindow::explainCurrentCell() {
    const GridCoord current = grid().currentCell();
    const std::optional<Grantee> who = m_model.rowGrantee(current.row - DrawGrid::FixedRows);
    // Without an index compute has not run yet. Afterwards an object that nobody holds or reaches
    // has no rows and ends here too.
    if (!who || !m_indexes.now) {
        showWhy({}, {});
        showSentence(QStringLiteral("Nobody holds anything on ") +
                     QString::fromStdString(m_object.name) + QLatin1Char('.'));
        return;
    }
    const int column = current.column - DrawGrid::FixedColumns;
    const store::PrivilegeKind kind = m_model.columnKind(column);
    const AccessCell cell = m_model.accessCell(current.row - DrawGrid::FixedRows, column);
    const QString name =
        who->everyone() ? QStringLiteral("everyone") : QString::fromStdString(who->name);
    const QString now = explained(*m_indexes.now, *who, kind, cell.now);
    // The explanation now serves for both states unless the cell is pending, so the second index
    // is consulted only where the answers differ.
    QString after = now;
    if (cell.pending()) {
        after = explained(*m_indexes.afterSaving, *who, kind, cell.afterSaving);
        // The chained rows are sought for this grantee, object and kind, and follow the
        // explanation after saving on a line of their own.
        const store::PrivilegeRows chained =
            m_rows->chainedOf({who->name, who->type}, m_object, kind);
        if (!chained.empty())
            after += QLatin1Char('\n') + chainedText(chained);
    }
    // privilegeName counts from one, so the kind with index 0 is asked for as 1.
    showWhy(privilegeName(store::kindIndex(kind) + 1),
            pendingWhyText(privilegeOnObject(kind, m_object) + QStringLiteral(", ") + name, cell,
                           after, now));

    std::string sentenceNow = sentence(*m_indexes.now, m_model.now(), *who);
    // This index is read whether or not anything is pending, so it must be set in both cases.
    std::string sentenceAfter = sentence(*m_indexes.afterSaving, m_model.afterSaving(), *who);
    // The reach is kept by user name, PUBLIC among them; a role of the same name must not pick it
    // up.
    if (who->type == effective::ObjectType::User) {
        const effective::NameKey object = keyOf(m_object);
        sentenceNow +=
            reachSentences(reachOfGrantee(m_model.reachNow(), who->name), object.name, object.type);
        sentenceAfter += reachSentences(reachOfGrantee(m_model.reachAfterSaving(), who->name),
                                        object.name, object.type);
    }
    showSentence(sentencesText(sentenceNow, sentenceAfter));
}

} // namespace wdx::mainwin
