#pragma once

#include "effective/grant_chain.h"
#include "effective/reach.h"
#include "mainwin/access/access_cells.h"
#include "store/slot_key.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::mainwin {

// The explanations of a cell: those of the whole object, then those of each
// column it is held on alone. The explainer answers for the whole object
// (column empty) or for the whole object and one column, as explain does.
using CellExplainer = std::function<std::vector<effective::Explanation>(std::string_view column)>;
std::vector<effective::Explanation> cellExplanations(const CellExplainer& explain,
                                                     const CellAnswer& answer);

// A cell's why: the answer's facts, then each source with the chain of
// grants that gives it, one link an indented line, then each way through
// other objects with the road it takes.
QString cellWhyText(const CellAnswer& answer,
                    const std::vector<effective::Explanation>& explanations);

// The rows saving takes down the chain, a line each: "taken down the
// chain: SELECT on ORDERS to TOM, granted by PIA"; empty for none.
QString chainedText(const store::PrivilegeRows& rows);

// The why of a cell whose answer changes when the pending edits are saved:
// what will hold after saving, then what holds now; one why when it does not.
QString pendingWhyText(const QString& heading, const AccessCell& cell, const QString& afterSaving,
                       const QString& now);

// What follows the sentence of an object in a user's view: each privilege
// on it that fails, with the reason, then what is reached on it through
// other objects, each begun with ". "; empty for neither.
std::string reachSentences(const effective::Reach& reach, std::string_view object,
                           effective::ObjectType type);

// The sentence under a view, begun with a capital and ended with a stop;
// both when saving changes it, what will hold after saving first.
QString sentencesText(const std::string& now, const std::string& afterSaving);

} // namespace wdx::mainwin
