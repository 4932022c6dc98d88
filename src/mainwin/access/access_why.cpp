/*
 * Turns answers about effective privileges into the plain text shown to the user: the why of a
 * cell, the rows that saving takes away, and sentences in words. cellExplanations gathers what
 * cellWhyText then orders and prints together with the answer's facts and ways. pendingWhyText and
 * sentencesText set the state after saving beside the present one. The functions keep no state, so
 * the caller brings both texts to be compared.
 */
#include "mainwin/access/access_why.h"

#include "effective/access_text.h"
#include "effective/reach_text.h"
#include "mainwin/grid/cell_tool_tip.h"

#include <QStringList>

#include <algorithm>

namespace wdx::mainwin {

std::vector<effective::Explanation> cellExplanations(const CellExplainer& explain,
                                                     const CellAnswer& answer) {
    // The answer for a column repeats the explanations of the whole object first, so their count
    // is kept and that many are skipped each time. With 2 for the whole object and 3 for a column,
    // only the one at index 2 is added. This holds only while the explainer puts the whole
    // object's part first and gives it the same length.
    std::vector<effective::Explanation> all = explain({});
    const std::size_t whole = all.size();
    for (const std::string& column : answer.columns) {
        std::vector<effective::Explanation> more = explain(column);
        for (std::size_t i = whole; i < more.size(); ++i)
            all.push_back(std::move(more[i]));
    }
    return all;
}

QString cellWhyText(const CellAnswer& answer,
                    const std::vector<effective::Explanation>& explanations) {
    QStringList lines{answerText(answer)};
    // In the order of the answer's sources.
    std::vector<const effective::Explanation*> ordered;
    for (const effective::Explanation& e : explanations)
        ordered.push_back(&e);
    // Sources on the whole object come first, as false sorts before true, then the path decides;
    // equal keys keep the order they came in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        return std::make_pair(!a->source.column.empty(), sourcePath(a->source)) <
               std::make_pair(!b->source.column.empty(), sourcePath(b->source));
    });
    for (const effective::Explanation* explanation : ordered) {
        const effective::Explanation& e = *explanation;
        const std::string column =
            e.source.column.empty() ? std::string() : "(" + e.source.column + ") ";
        lines << QString()
              << QString::fromStdString(column + effective::sourceText(e.source) + ":");
        for (const auto* steps : {&e.membership, &e.grants}) {
            for (const effective::ChainStep& step : *steps)
                lines << QStringLiteral("  ") + QString::fromStdString(effective::stepText(step));
        }
    }
    for (const ReachWay& way : answer.ways)
        lines << QString() << QString::fromStdString(way.text + ":")
              << QStringLiteral("  ") + QString::fromStdString(way.road);
    return lines.join(QLatin1Char('\n'));
}

QString chainedText(const store::PrivilegeRows& rows) {
    QStringList lines;
    for (const store::PrivilegeRow& r : rows) {
        const QString column =
            r.slot.column.empty()
                ? QString()
                : QStringLiteral(" (") + QString::fromStdString(r.slot.column) + QLatin1Char(')');
        lines << QStringLiteral("taken down the chain: ") +
                     privilegeOnObject(r.slot.kind, r.slot.object) + column +
                     QStringLiteral(" to ") + QString::fromStdString(r.slot.grantee.name) +
                     QStringLiteral(", granted by ") + QString::fromStdString(r.grantor);
    }
    return lines.join(QLatin1Char('\n'));
}

QString pendingWhyText(const QString& heading, const AccessCell& cell, const QString& afterSaving,
                       const QString& now) {
    // afterSaving is not read for a cell without a pending change.
    if (!cell.pending())
        return heading + QStringLiteral("\n\n") + now;
    return heading + QStringLiteral("\n\nAfter saving:\n") + afterSaving +
           QStringLiteral("\n\nNow:\n") + now;
}

namespace {

QString asSentence(const std::string& text) {
    QString sentence = QString::fromStdString(text);
    // Empty text has no first character to raise and comes back as a lone stop.
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1Char('.');
}

} // namespace

std::string reachSentences(const effective::Reach& reach, std::string_view object,
                           effective::ObjectType type) {
    std::string text;
    for (const effective::FailingPrivilege& f : reach.failing) {
        if (f.object == object && f.objectType == type)
            text += ". " + effective::failureText(f);
    }
    // Joined apart from text so that the heading is written only when some line was found: two
    // ways a and b read "Through other objects: a; b".
    std::string ways;
    for (const effective::ReachLine* l : reach.on(object, type))
        ways += (ways.empty() ? "" : "; ") + effective::reachText(*l);
    if (!ways.empty())
        text += ". Through other objects: " + ways;
    return text;
}

QString sentencesText(const std::string& now, const std::string& afterSaving) {
    if (now == afterSaving)
        return asSentence(now);
    return QStringLiteral("After saving: ") + asSentence(afterSaving) + QStringLiteral("\nNow: ") +
           asSentence(now);
}

} // namespace wdx::mainwin
