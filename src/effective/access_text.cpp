/*
 * Puts computed privileges into English: phrases for a source or a step of a chain, sentences
 * about what a user or grantee can do with an object, and a tab-separated listing. For a sentence,
 * verbOf words each kind, pathOf ranks the sources it is held by, and accessSentence groups the
 * kinds by their best path so that each path gets one clause. Who holds what is taken from the
 * holdings passed in, and no state is kept between calls.
 */
#include "effective/access_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace wdx::effective {

namespace {

std::string grantedBy(const std::string& grantor, int option, PrivilegeKind p) {
    std::string text =
        grantor.empty() ? std::string("granted by the engine") : "granted by " + grantor;
    // For a membership, options 1 and 2 both read as admin option. For another kind, 1 reads as
    // grant option, and 0 adds nothing.
    if (option == 2 || (option == 1 && p == PrivilegeKind::Member))
        text += " with admin option";
    else if (option == 1)
        text += " with grant option";
    return text;
}

std::string sourceText(const Source& s, PrivilegeKind p) {
    // The prefix goes before any kind of source, as in "through SELECT, with role R1, granted by
    // ANN".
    std::string text = s.throughSelect ? "through SELECT, " : "";
    switch (s.kind) {
    case SourceKind::Grant:
        return text + grantedBy(s.grantor, s.grantOption, p);
    case SourceKind::Public:
        return text + "PUBLIC, " + grantedBy(s.grantor, s.grantOption, p);
    case SourceKind::Role:
        return text + "with role " + s.role + ", " + grantedBy(s.grantor, s.grantOption, p);
    case SourceKind::Owner:
        return text + "owner";
    case SourceKind::Sysdba:
        return text + std::string(SysdbaName);
    case SourceKind::DatabaseOwner:
        return text + "owner of the database";
    case SourceKind::Admin:
        return text + "with role " + std::string(AdminRoleName);
    }
    // Reached only by a value outside the listed kinds. As the switch has no default, a compiler
    // can warn when a new kind is not handled.
    return text;
}

// How an object is named in a sentence; a metadata class is named by its
// privileges' own words (CREATE TABLE), so not at all.
bool namedInSentence(ObjectType type) {
    return !isDdlClass(type);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A metadata privilege in words: "create tables", "alter any table",
// "drop the database".
std::string ddlWords(PrivilegeKind p, ObjectType type) {
    // The words already name the class, so callers add no object name after them.
    std::string words = lowered(sqlWords(p, type));
    if (p == PrivilegeKind::Create)
        return words + "s";
    // Turns "alter database" into "alter the database"; 9 is the length of " database" with its
    // leading space. The words must contain it, since replace throws when find returns npos.
    if (type == ObjectType::DdlDatabase)
        return words.replace(words.find(" database"), 9, " the database");
    return words;
}

// What a kind lets one do, in words that an object name (or "it") follows:
// "read", "change PHONE_EXT of", "add rows to"; columns name the part.
std::string verbOf(PrivilegeKind p, ObjectType type, const std::string& columns = {}) {
    if (isDdlClass(type))
        return ddlWords(p, type);
    // Built with its own leading space, so "change" becomes "change PHONE_EXT of", while no
    // columns leave the bare verb. Only Select, Update and Reference use it; the other kinds
    // ignore the columns.
    const std::string of = columns.empty() ? std::string() : " " + columns + " of";
    switch (p) {
    case PrivilegeKind::Select:
        return "read" + of;
    case PrivilegeKind::Insert:
        return "add rows to";
    case PrivilegeKind::Update:
        return "change" + of;
    case PrivilegeKind::Delete:
        return "delete rows of";
    case PrivilegeKind::Reference:
        return "refer to" + of;
    case PrivilegeKind::Execute:
        return "run";
    case PrivilegeKind::Usage:
        return "use";
    default:
        return lowered(sqlWords(p, type));
    }
}

std::string joined(const std::vector<std::string>& words, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last word gets the conjunction and earlier ones a comma: three words give "a, b and
        // c", two give "a and b". One word stands alone, and an empty list gives empty text.
        if (i > 0)
            text += i + 1 == words.size() ? std::string(" ") + last + " " : ", ";
        text += words[i];
    }
    return text;
}

// The way a holding is held that a sentence names: the first source that
// gives it without a role, else the first role by name.
struct Path {
    // The defaulted comparison goes member by member, so rank must stay before role. A direct
    // grant {3, ""} comes before {4, "A"}, which comes before {4, "B"}. Both std::min and the maps
    // keyed by Path depend on this order.
    int rank = 0;
    std::string role;
    friend auto operator<=>(const Path&, const Path&) = default;
};

Path pathOf(const Source& s) {
    switch (s.kind) {
    case SourceKind::Owner:
        return {0, {}};
    case SourceKind::Sysdba:
        return {1, {}};
    case SourceKind::DatabaseOwner:
        return {2, {}};
    case SourceKind::Grant:
    case SourceKind::Public:
        // A grant to the user and one to PUBLIC share a rank, so kinds held either way fall into
        // the same clause.
        return {3, {}};
    case SourceKind::Admin:
    case SourceKind::Role:
        return {4, s.role};
    }
    return {3, {}};
}

// How a sentence names who it is about: a user, or everyone for PUBLIC;
// each clause names her again, as a pronoun would guess.
struct Wording {
    std::string subject;
    bool everyone = false;

    static Wording of(const std::string& user) {
        if (user == PublicName)
            return {"everyone", true};
        return {user, false};
    }
};

std::string pathPhrase(const Path& path, const std::string& subject) {
    // The numbers must match those pathOf gives. Rank 3 and the placeholder 9 add nothing, so a
    // plain grant reads just "ANN can read T1".
    switch (path.rank) {
    case 0:
        return " as its owner";
    case 1:
        return " as SYSDBA";
    case 2:
        return " as owner of the database";
    case 4:
        return " through role " + path.role + ", which " + subject + " must name at login";
    default:
        return {};
    }
}

// A grantee of another kind, as a sentence begins with it: "procedure P1".
std::string granteeWord(ObjectType type) {
    // Each word carries its trailing space, so for a user the result is empty and the name stands
    // alone. Roles are worded by granteeSentence itself.
    switch (type) {
    case ObjectType::Procedure:
        return "procedure ";
    case ObjectType::Function:
        return "function ";
    case ObjectType::Package:
        return "package ";
    case ObjectType::Trigger:
        return "trigger ";
    case ObjectType::View:
        return "view ";
    default:
        return {};
    }
}

// The ways one kind is held: on the whole object, by its best path, and on
// columns, by theirs. A column is named apart unless the whole is held as
// well or better, so a direct column grant shows beside a role's whole one.
struct HeldPaths {
    std::optional<Path> whole;
    std::map<Path, std::vector<std::string>> columns;
};

Path bestPath(const Holding& h, PrivilegeKind p) {
    // Rank 9 lies beyond what pathOf returns, so the first source that gives the kind replaces it.
    // It remains only when no source does.
    Path best{9, {}};
    for (const Source& s : h.sources) {
        if (s.gives(p))
            best = std::min(best, pathOf(s));
    }
    return best;
}

HeldPaths heldPaths(const std::vector<const Holding*>& on, PrivilegeKind p) {
    HeldPaths paths;
    for (const Holding* h : on) {
        if (h->privilege == p && h->held && h->column.empty())
            paths.whole = std::min(paths.whole.value_or(Path{9, {}}), bestPath(*h, p));
    }
    // Needs a second pass: the best path for the whole object must be final before columns are
    // compared with it. With the whole held through a role (rank 4) and PHONE_EXT by a direct
    // grant (rank 3), the column is kept; with the ranks reversed or the paths equal it is
    // dropped.
    for (const Holding* h : on) {
        if (h->privilege != p || !h->held || h->column.empty())
            continue;
        const Path path = bestPath(*h, p);
        if (!paths.whole || path < *paths.whole)
            paths.columns[path].push_back(h->column);
    }
    return paths;
}

std::string roleSentence(const std::string& user, const std::vector<const Holding*>& on,
                         std::string_view role) {
    const Holding* h = on.empty() ? nullptr : on.front();
    const std::string name(role);
    // Holding only the right to grant the role is a case of its own, worded below, so a user is
    // called a plain non-member only when she has neither.
    if (!h || (!h->held && !h->grantable))
        return user + " is not a member of " + name;
    if (!h->held) {
        Path best{9, {}};
        // Takes every source, unlike bestPath, which keeps only those that give the privilege:
        // here the right to grant is explained, not a membership. An owner gives "ANN may grant R1
        // as its owner; ANN is not a member of it".
        for (const Source& s : h->sources)
            best = std::min(best, pathOf(s));
        return user + " may grant " + name + pathPhrase(best, user) + "; " + user +
               " is not a member of it";
    }
    // True when each source that gives the membership is PUBLIC's. One direct grant beside it
    // makes this false, and the remark is left out.
    const bool everyone = std::all_of(h->sources.begin(), h->sources.end(), [&](const Source& s) {
        return !s.gives(PrivilegeKind::Member) || s.kind == SourceKind::Public;
    });
    std::string text = user + " is a member of " + name + (everyone ? ", as everyone is" : "");
    if (h->grantable)
        text += ", and may grant it";
    return text;
}

} // namespace

std::string sourceText(const Source& source) {
    // Select only settles the wording: option 1 reads as grant option, where Member would make it
    // admin option.
    return sourceText(source, PrivilegeKind::Select);
}

std::string stepText(const ChainStep& step) {
    // A metadata privilege's words already name its class, and a membership step names the role
    // itself, so neither gets an "on" part.
    const std::string on = step.objectType == ObjectType::Role || isDdlClass(step.objectType)
                               ? std::string()
                               : " on " + step.object;
    const std::string column = step.column.empty() ? std::string() : " (" + step.column + ")";
    // Only a role gets a word before its name; other grantees, PUBLIC included, appear by name
    // alone.
    const std::string grantee = step.grantee == PublicName && step.granteeType == ObjectType::User
                                    ? std::string(PublicName)
                                : step.granteeType == ObjectType::Role ? "role " + step.grantee
                                                                       : step.grantee;
    switch (step.kind) {
    case ChainStep::Kind::Grant:
        return grantee + " was granted " + sqlWords(step.privilege, step.objectType) + column + on +
               ", " + grantedBy(step.grantor, step.grantOption, step.privilege);
    case ChainStep::Kind::Membership:
        return grantee + " is a member of " + step.object + ", " +
               grantedBy(step.grantor, step.grantOption, PrivilegeKind::Member);
    case ChainStep::Kind::Owner:
        return step.user + " owns it";
    case ChainStep::Kind::Sysdba:
        return step.user + " may grant anything";
    case ChainStep::Kind::DatabaseOwner:
        return step.user + " owns the database";
    case ChainStep::Kind::Admin:
        return step.user + " holds " + std::string(AdminRoleName);
    case ChainStep::Kind::EngineRow:
        return "the engine made that grant";
    case ChainStep::Kind::Unexplained:
        return step.user + " holds no option to grant it now";
    }
    return {};
}

std::string explanationText(const Explanation& explanation) {
    std::string text;
    // Membership steps come before grant steps, each on its own line with a closing line break. No
    // steps give empty text.
    for (const auto* steps : {&explanation.membership, &explanation.grants}) {
        for (const ChainStep& step : *steps)
            text += stepText(step) + "\n";
    }
    return text;
}

std::string accessSentence(const UserPrivileges& view, std::string_view object, ObjectType type) {
    const std::string& user = view.login.user;
    const std::vector<const Holding*> on = view.on(object, type);
    if (type == ObjectType::Role)
        return roleSentence(user, on, object);

    // Each kind she holds, by the way she holds it; the kinds she lacks.
    std::map<Path, std::vector<std::string>> can;
    std::vector<std::string> cannot;
    // The order of kindsOn sets the order of the verbs within a clause.
    for (PrivilegeKind p : kindsOn(type)) {
        const HeldPaths paths = heldPaths(on, p);
        if (paths.whole)
            can[*paths.whole].push_back(verbOf(p, type));
        // A kind can land in several clauses. Reading PHONE_EXT by a direct grant and the whole of
        // T1 through R1 gives "ANN can read PHONE_EXT of T1; ANN can read it through role R1,
        // which ANN must name at login".
        for (const auto& [path, names] : paths.columns)
            can[path].push_back(verbOf(p, type, joined(names, "and")));
        if (!paths.whole && paths.columns.empty())
            cannot.push_back(verbOf(p, type));
    }

    const bool named = namedInSentence(type);
    const std::string name(object);
    const Wording wording = Wording::of(user);
    std::vector<std::string> clauses;
    // The map runs from lowest rank to highest, so ownership is told first and roles last, in name
    // order.
    for (const auto& [path, verbs] : can) {
        const bool first = clauses.empty();
        std::string clause = wording.subject + " can " + joined(verbs, "and");
        // The first clause names the object and later ones say "it", so the order of the clauses
        // matters here.
        if (named)
            clause += first ? " " + name : std::string(" it");
        clauses.push_back(clause + pathPhrase(path, wording.subject));
    }
    if (!cannot.empty() && wording.everyone) {
        // What PUBLIC lacks, some users may still hold.
        clauses.push_back(!clauses.empty() ? std::string("nothing else is granted to everyone")
                          : named          ? "nothing on " + name + " is granted to everyone"
                                           : std::string("nothing of it is granted to everyone"));
    } else if (!cannot.empty()) {
        // When she holds nothing this is the first clause and must name the object: "ANN cannot
        // read T1". After another clause it becomes "ANN cannot add rows to or change it".
        const bool first = clauses.empty();
        std::string clause = user + " cannot " + joined(cannot, "or");
        if (named)
            clause += first ? " " + name : std::string(" it");
        clauses.push_back(clause);
    }
    std::string sentence;
    for (const std::string& c : clauses)
        sentence += (sentence.empty() ? "" : "; ") + c;
    return sentence;
}

std::string granteeSentence(const ObjectAccess& access, std::string_view grantee,
                            ObjectType granteeType) {
    // The kinds it holds, on the whole object or on some columns.
    std::vector<std::string> held;
    for (PrivilegeKind p : kindsOn(access.objectType)) {
        std::vector<std::string> columns;
        bool whole = false;
        for (const Holding* h : access.of(p)) {
            // The type is compared along with the name, since a user and a role may share one.
            if (h->grantee != grantee || h->granteeType != granteeType || !h->held)
                continue;
            if (h->column.empty())
                whole = true;
            else
                columns.push_back(h->column);
        }
        // Holding the whole object hides the grantee's separate columns; unlike accessSentence, no
        // paths are weighed here.
        if (whole)
            held.push_back(verbOf(p, access.objectType));
        else if (!columns.empty())
            held.push_back(verbOf(p, access.objectType, joined(columns, "and")));
    }
    const std::string name(grantee);
    const std::string subject =
        granteeType == ObjectType::Role ? "role " + name : granteeWord(granteeType) + name;
    const bool named = namedInSentence(access.objectType);
    if (held.empty())
        return subject + " holds nothing" + (named ? " on " + access.object : "");
    std::string sentence =
        subject + " can " + joined(held, "and") + (named ? " " + access.object : "");
    // What follows concerns login, which applies to roles, so a user's or routine's sentence ends
    // here.
    if (granteeType != ObjectType::Role)
        return sentence;
    // Who gets it by naming the role at login.
    std::vector<std::string> members;
    bool everyone = false;
    for (const Holding& h : access.holders) {
        if (h.granteeType != ObjectType::User)
            continue;
        // The role's members are found indirectly, as the users among the holders whose holding
        // has this role as a source.
        const bool through = std::any_of(h.sources.begin(), h.sources.end(), [&](const Source& s) {
            return s.kind == SourceKind::Role && s.role == grantee;
        });
        if (!through)
            continue;
        if (h.everyone)
            everyone = true;
        else if (std::find(members.begin(), members.end(), h.grantee) == members.end())
            members.push_back(h.grantee);
    }
    // Once everyone may name the role, listing single users would add nothing, so this goes before
    // the member list.
    if (everyone)
        return sentence + ", for everyone who names it at login";
    if (members.empty())
        return sentence + "; nobody may name it at login";
    // One member gives "for ANN when ANN names it at login", two give "for ANN and BOB when they
    // name it at login".
    return sentence + ", for " + joined(members, "and") + " when " +
           (members.size() == 1 ? members.front() + " names" : std::string("they name")) +
           " it at login";
}

std::string listing(const UserPrivileges& view) {
    std::string text = "object\tprivilege\tcolumn\tsource\n";
    for (const Holding& h : view.holdings) {
        if (!h.held)
            continue;
        std::string sources;
        for (const Source& s : h.sources) {
            // Sources that do not give the privilege itself are left out of a held row; the rest
            // are joined with "; " in their stored order.
            if (!s.gives(h.privilege))
                continue;
            sources += (sources.empty() ? "" : "; ") + sourceText(s, h.privilege);
        }
        // The fields follow the header's order. A holding on the whole object leaves the column
        // field empty but keeps its tab, so the sources stay in the fourth field.
        text += h.object + "\t" + sqlWords(h.privilege, h.objectType) + "\t" + h.column + "\t" +
                sources + "\n";
    }
    return text;
}

} // namespace wdx::effective
