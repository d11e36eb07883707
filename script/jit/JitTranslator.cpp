#include "script/jit/JitTranslator.h"

#include "script/jit/rules/JitRules.h"

#include <array>

namespace Quarx::AngelScriptEngine::Jit {

namespace {

auto MakeRuleTable() {
    std::array<JitRule::Translation, asBC_MAXBYTECODE> table;
    // STR alone has no rule: the library no longer emits it.
    table.fill([](JitWriter& code) { code.ReturnToInterpreter(); });
    for (const JitRules rules :
         {GetDataRules(), GetArithmeticRules(), GetBranchRules(), GetCallRules(), GetObjectRules()}) {
        for (const JitRule& rule : rules)
            table[rule.opcode] = rule.translate;
    }
    return table;
}

} // namespace

JitFunctionCode TranslateFunction(asIScriptFunction& function, uint32_t flags, const JitLookUps& lookUps,
                                  JitCodePage::Ptr page) {
    static const auto rules = MakeRuleTable();
    JitWriter code(function, flags, lookUps, std::move(page));
    while (code.Advance()) {
        if (!TranslateFusedGroup(code))
            rules[code.Current().Opcode()](code);
    }
    return code.Finish();
}

} // namespace Quarx::AngelScriptEngine::Jit
