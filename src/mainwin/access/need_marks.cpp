/*
 * Works out which privileges the bodies of the database's objects lack, and keeps them with the
 * grants that mend them. refresh marks the needs as out of date and queues one computation on a
 * zero timer; computeQueued checks that it is still wanted and calls computeNow, which replaces
 * m_needs and emits marked. A computation that meets a busy worker is noted in m_putOff, and
 * workerFree queues it again.
 */
#include "mainwin/access/need_marks.h"

#include "effective/reach_text.h"
#include "jobs/session_worker.h"
#include "mainwin/access/access_source.h"
#include "mainwin/access/reach_scope.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace wdx::mainwin {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The object of the object list that carries a need.
store::ObjectRef listedOf(const effective::ReachIndex& index, const effective::Need& need) {
    // An object the index does not know as a user of others is listed as itself.
    if (const effective::UsingObject* user = index.user({need.object, need.type}))
        return listedObject(*user);
    return {need.object, need.type};
}

} // namespace

QString mendingText(const ObjectNeed& n) {
    const QString what = fromStd(effective::sqlWords(n.kind, n.on.type)) + QStringLiteral(" on ") +
                         fromStd(n.on.name);
    // One arg call with several values fills the markers in a single pass, so a name that itself
    // holds "%2" is left as it is.
    if (n.grantee.type == store::ObjectType::User)
        return QStringLiteral("Grant %1 to %2, owner of %3 %4")
            .arg(what, fromStd(n.grantee.name), QLatin1String(effective::kindWord(n.need.type)),
                 fromStd(n.need.object));
    return QStringLiteral("Grant %1 to %2 %3")
        .arg(what, QLatin1String(effective::kindWord(n.grantee.type)), fromStd(n.grantee.name));
}

NeedMarks::NeedMarks(AccessSource& source, ErrorPrompt showError, Busy busy, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_showError(std::move(showError))
    , m_busy(std::move(busy)) {}

void NeedMarks::setActive(bool active) {
    m_active = active;
    if (m_active && !m_upToDate)
        refresh();
}

void NeedMarks::refresh() {
    m_upToDate = false;
    // Three edits within one event lead to one computation, which reads the store as it stands
    // when the timer fires. While inactive, the cleared m_upToDate is enough: setActive computes
    // later.
    if (!m_active || m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, this, &NeedMarks::computeQueued);
}

void NeedMarks::databaseChanged() {
    m_needs.clear();
    emit marked();
    // A reload keeps the list shown: worked out anew once it is read.
    refresh();
}

void NeedMarks::computeQueued() {
    m_queued = false;
    if (!m_active || m_upToDate || (m_busy && m_busy()))
        return;
    try {
        computeNow();
    } catch (const jobs::JobBusy&) {
        // Its first reading would wait for the job the worker runs (a
        // timer may fire within a job's wait): worked out once it is done.
        m_putOff = true;
    } catch (const std::exception& e) {
        // m_upToDate stays false, so the next refresh or activation tries again.
        m_needs.clear();
        emit marked();
        if (m_showError)
            m_showError(e);
    }
}

void NeedMarks::workerFree() {
    // Cleared before refresh, so one put-off computation is queued once.
    if (std::exchange(m_putOff, false))
        refresh();
}

void NeedMarks::computeNow() {
    const std::shared_ptr<const effective::ObjectUses> uses = m_source.uses();
    store_access::AccessScope scope;
    addReachGrantees(scope, *uses, *m_source.objects());
    const store_access::AccessIndexes indexes = m_source.indexes(scope);
    const effective::ReachIndex index(*indexes.afterSaving, *uses);
    std::vector<ObjectNeed> needs;
    for (effective::Need& need : effective::needsOf(index)) {
        ObjectNeed n;
        n.listed = listedOf(index, need);
        const effective::NameKey grantee = effective::mendingGrantee(index, need);
        n.grantee = {std::string(grantee.name), grantee.type};
        n.on = {need.on, need.onType};
        n.kind = need.privilege;
        // Moved last, since the lines above still read need.
        n.need = std::move(need);
        needs.push_back(std::move(n));
    }
    // Replaced only when the whole list is ready: an exception from the readings above leaves the
    // former needs in place.
    m_needs = std::move(needs);
    m_upToDate = true;
    emit marked();
}

// The pointers lead into m_needs and are good only until it is next replaced or cleared.
std::vector<const ObjectNeed*> NeedMarks::of(const store::ObjectRef& listed) const {
    std::vector<const ObjectNeed*> found;
    for (const ObjectNeed& n : m_needs) {
        if (n.listed == listed)
            found.push_back(&n);
    }
    return found;
}

std::map<store::ObjectRef, QString> NeedMarks::hints() const {
    std::map<store::ObjectRef, QString> hints;
    for (const ObjectNeed& n : m_needs) {
        QString& hint = hints[n.listed];
        if (!hint.isEmpty())
            hint += QLatin1Char('\n');
        hint += fromStd(effective::needText(n.need));
    }
    return hints;
}

} // namespace wdx::mainwin
