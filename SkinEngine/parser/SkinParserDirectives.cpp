/*
 * Implements the preprocessor's own elements and the number handling they need.
 * `RegisterDirectives` puts them into the same handler tables as other elements, and they pass
 * state to each other through `m_progress` and `m_variables`. A repeat takes two steps:
 * `StartRepeat` reads the attributes and begins a recording, then `EndRepeat` takes the recorded
 * body and replays it for one index after another. Includes and repeat items both ask
 * `CountExpansion` first and stop when it refuses.
 */
#include "SkinEngine/parser/SkinParser.h"

#include "SkinEngine/parser/SkinBounds.h"
#include "foundation/core/CharStringTokenizer.h"
#include "foundation/serialization/AttributeValues.h"
#include "math/formula/Formula.h"

#include <cmath>
#include <limits>

namespace Quarx::AppEngine {

using Core::CCharString;

namespace {

constexpr const char* kRepeatTemplateId = "RepeatTemplate";

std::optional<double> EvaluateFormula(const char* formula) {
    const std::unique_ptr<Math::IConstant> constant(Math::CreateConstantFromFormula(formula));
    return constant ? std::optional(constant->GetValue()) : std::nullopt;
}

/// A whole text that is a decimal integer, or else a formula.
std::optional<double> EvaluateNumber(const char* text) {
    // "12" is read to its end and gives 12, while "12+3" stops at the plus sign and goes to the
    // formula. An empty text gives 0, so an absent count or start does as well. An integer too
    // long for `long long` is clamped, and `FitsInt` then refuses it.
    char* end = nullptr;
    const long long integer = std::strtoll(text, &end, 10);
    return *end == '\0' ? static_cast<double>(integer) : EvaluateFormula(text);
}

bool FitsInt(double wholeNumber) {
    // NaN fails both comparisons and so does not fit.
    return wholeNumber >= std::numeric_limits<int>::min() && wholeNumber <= std::numeric_limits<int>::max();
}

CCharString DescribeInvalidFormula(const char* place, const char* formula) {
    return CCharString(place) + ":'" + formula + "' is an invalid formula.";
}

} // namespace

CCharString NumberToSkinText(double value) {
    // The range is checked first, because casting a double outside it to `int` is undefined. 3.0
    // becomes "3", 3000000000 takes the other branch, and 0.1 becomes "0.10000000000000000555".
    if (FitsInt(value) && value == std::trunc(value))
        return Core::IntToString(static_cast<int>(value));
    CCharString text;
    text.Format("%.20g", value);
    return text;
}

void CSkinParser::RegisterDirectives() {
    // For a directive that is only a mode: its start sets a flag in `m_progress` and its end
    // clears it. The member pointer lets both handlers find the flag in the current `m_progress`.
    const auto registerMode = [this](const char* name, bool CProgress::*inside) {
        RegisterStartElementHandler(name, [this, inside](const Attributes&) {
            m_progress.*inside = true;
            return true;
        });
        RegisterEndElementHandler(name, [this, inside] {
            m_progress.*inside = false;
            return true;
        });
    };

    RegisterStartElementHandler("INCLUDE", [this](const Attributes& attributes) { return Include(attributes, false); });
    RegisterStartElementHandler("INCLUDE_ONCE",
                                [this](const Attributes& attributes) { return Include(attributes, true); });
    registerMode("DEFINE", &CProgress::insideDefine);
    registerMode("UNDEFINE", &CProgress::insideUndefine);
    RegisterStartElementHandler("TEMPLATE", [this](const Attributes& attributes) {
        m_progress.insideTemplate = true;
        return m_templates.StartTemplate(attributes);
    });
    RegisterEndElementHandler("TEMPLATE", [this] {
        m_progress.insideTemplate = false;
        return m_templates.EndTemplate();
    });
    RegisterStartElementHandler("VARIABLE", std::bind_front(&CSkinParser::DefineVariable, this));
    RegisterStartElementHandler("LOCAL_VARIABLE", std::bind_front(&CSkinParser::DefineLocalVariable, this));
    RegisterStartElementHandler("REPEAT", std::bind_front(&CSkinParser::StartRepeat, this));
    RegisterEndElementHandler("REPEAT", std::bind_front(&CSkinParser::EndRepeat, this));
}

bool CSkinParser::Include(const Attributes& attributes, bool once) {
    const CCharString path = GetSkinFileAttribute(attributes, "file").value_or("");
    // The path is entered before the file is read, so a file that includes itself through
    // INCLUDE_ONCE stops here, with success. A plain INCLUDE enters nothing, so it does not keep a
    // later INCLUDE_ONCE from reading the file.
    if (once && !m_progress.includedOnce.insert(path).second)
        return true;

    // After the limit nothing is included until the outermost file ends, or one that includes itself twice never would.
    if (m_progress.includeDepth == 0)
        m_progress.runawayInclude = false;
    else if (m_progress.includeDepth >= SkinBounds::kMaxIncludeDepth && !std::exchange(m_progress.runawayInclude, true))
        ReportErrorHere(path + ": files are included too deeply");
    if (m_progress.runawayInclude || !CountExpansion())
        return false;

    ++m_progress.includeDepth;
    const bool parsed = ParseSkinFile(path);
    --m_progress.includeDepth;
    return parsed;
}

bool CSkinParser::DefineVariable(const Attributes& attributes) {
    const CCharString id = attributes.GetValue("id");
    if (id.IsEmpty())
        return m_report.Error("mandatory id for VARIABLE attribute empty or missing");
    // Redefinition is allowed either way; `override` only silences the warning.
    if (m_variables.GetValue(id) && !Containers::IsAttributeEqual(attributes, "override", "true"))
        m_report.Warning(id + " variable already in use. New definition will overwrite previous one.");

    // When both attributes are given, the formula wins and `value` is ignored.
    const char* formula = attributes.GetValue("formula");
    if (!formula)
        SetVariable(id, attributes.GetValue("value"));
    else if (const auto value = EvaluateFormula(formula))
        SetVariable(id, NumberToSkinText(*value));
    else
        return m_report.Error(DescribeInvalidFormula(id, formula));
    return true;
}

bool CSkinParser::DefineLocalVariable(const Attributes& attributes) {
    const CCharString id = attributes.GetValue("id");
    // This must be checked before `DefineVariable` sets the name. A variable that already exists
    // is overwritten but not listed as local.
    if (!id.IsEmpty() && !m_variables.GetValue(id)) {
        // The depth counts the LOCAL_VARIABLE element itself, so at depth 3 the variable is listed
        // under 2, its parent's level.
        const int parentDepth = m_progress.depth - 1;
        m_progress.localVariables.push_back({parentDepth, id});
    }
    return DefineVariable(attributes);
}

bool CSkinParser::StartRepeat(const Attributes& attributes) {
    // Built in place from an empty record: clang cannot default-construct a nested class whose members have
    // initialisers while it compiles the outer one.
    CRepeat& repeat = m_progress.repeat.emplace(CRepeat{});
    // Both attributes are read even if the first is bad, so each gets its error. A bad value stays
    // 0: a bad count replays nothing, a bad start counts from 0.
    bool valid = ReadIntegerAttribute(attributes, "count", repeat.count);
    valid &= ReadIntegerAttribute(attributes, "start", repeat.start);
    repeat.indexList = attributes.GetValue("index_list");
    if (attributes.GetValue("index_list") && attributes.GetValue("count"))
        m_report.Warning("REPEAT: index_list attribute overrides count attribute");
    const char* indexName = attributes.GetValue("index_name");
    repeat.indexName = indexName ? indexName : "index";

    // Recording begins even after an error, so that the body is collected rather than handled once
    // as ordinary content.
    m_repeatRecorder.BeginRecording(kRepeatTemplateId, Containers::CNamedAttributes());
    return valid;
}

bool CSkinParser::EndRepeat() {
    // The recorder is freed first, for the repeats inside the body.
    const auto repeat = std::exchange(m_progress.repeat, std::nullopt);
    // Detaching makes this method the body's owner, so it outlives the clearing of the recorder
    // and any repeat recorded during the replay.
    const auto body = m_repeatRecorder.GetTemplatesMap().DetachTemplate(kRepeatTemplateId);
    m_repeatRecorder.Clear();
    if (!repeat || !body)
        return true;

    const auto replay = [&](const char* index) { return ReplayRepeatItem(*body, repeat->indexName, index); };
    // A list of "a;b" replays the body with the index a, then b, and the count is not used. The
    // first refused item ends the repeat.
    if (!repeat->indexList.IsEmpty())
        return std::ranges::all_of(Core::Tokenize(repeat->indexList, ';'), replay);
    // The 64-bit counter keeps `start + item` from overflowing an `int`. A start of 5 and a count
    // of 3 give 5, 6 and 7; a negative count gives nothing.
    for (std::int64_t item = 0; item < repeat->count; ++item) {
        if (!replay(std::to_string(repeat->start + item).c_str()))
            return false;
    }
    return true;
}

// False means only that no further expansion is allowed; errors inside the body do not stop the
// remaining items.
bool CSkinParser::ReplayRepeatItem(IParsedTemplate& body, const char* indexName, const char* index) {
    if (!CountExpansion())
        return false;
    // Each item gets a level of its own, which `LeaveLevel` closes again.
    ++m_progress.depth;
    // The temporary lives until the end of this statement, so the index is in scope during the
    // replay and gone before the level is left. The last argument keeps the parameters of
    // enclosing templates visible.
    CReplay(*this, body, Containers::CNamedAttributes{{indexName, index}}, false).instance->Continue();
    LeaveLevel();
    return true;
}

bool CSkinParser::ReadIntegerAttribute(const Attributes& attributes, const char* name, int& value) {
    const CCharString text = attributes.GetValue(name);
    const auto number = EvaluateNumber(text);
    // The range is checked after truncation, as the cast below drops the fraction towards zero:
    // 2.9 gives 2 and -2.9 gives -2. On failure `value` keeps what the caller put there.
    if (!number || !FitsInt(std::trunc(*number)))
        return m_report.Error(DescribeInvalidFormula(CCharString("Line ") + Core::IntToString(GetCurrentLine()), text));
    value = static_cast<int>(*number);
    return true;
}

} // namespace Quarx::AppEngine
