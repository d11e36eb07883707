/*
 * Compiles script functions one at a time under a lock, puts their code into pages they may share,
 * and keeps the direct calls between them up to date. `CompileFunction` hands the work to
 * `Compile`, which stores the translated code and lets `Link` enter it in the callee table;
 * `Forget` takes it out again through `Unlink`. That table holds raw pointers into the values of
 * `m_functions`, so code must be unlinked before it is destroyed. The private methods expect the
 * lock to be held, as `std::mutex` cannot be taken twice.
 */
#include "script/jit/ScriptJITCompiler.h"

#include "script/jit/JitTranslator.h"

#include <algorithm>
#include <utility>

namespace Quarx::AngelScriptEngine::Jit {

namespace {

/// A page with less room is not worth starting a function in.
constexpr size_t kMinimumRoom = 256;

/// A null callee makes the call go through the interpreter. The entry is what running code tests, so it is set last.
void PointAt(const JitCallSite& site, const JitFunctionCode* callee) {
    // Cleared first, so that the old entry is not left standing beside a new argument.
    site.page->Patch(site.entryImmediate, 0);
    if (!callee || !callee->firstEntry)
        return;
    site.page->Patch(site.argumentImmediate, JitImmediate(callee->firstEntry).value);
    site.page->Patch(site.entryImmediate, JitImmediate(callee->entry).value);
}

void ClearEntryArguments(asIScriptFunction& function) {
    JitBytecode(function).ForEach([](JitInstruction instruction) {
        if (instruction.Opcode() == asBC_JitEntry)
            instruction.Address()[1] = 0;
    });
}

} // namespace

int CScriptJITCompiler::CompileFunction(asIScriptFunction* function, asJITFunction* output) {
    if (JitBytecode(*function).IsEmpty())
        return kNothingToCompile;

    const std::lock_guard lock(m_lock);
    ClearEntryArguments(*function);
    *output = nullptr;
    try {
        Compile(*function, *output);
        return asSUCCESS;
    } catch (const std::exception&) {
        // `Compile` sets the output before it links, so a failure while linking is undone here;
        // after an earlier failure the output is still null.
        Forget(reinterpret_cast<const void*>(std::exchange(*output, nullptr)));
        ClearEntryArguments(*function);
        // The translation may have broken off in the middle of this page, so the next function
        // starts a new one.
        m_currentPage.reset();
        return asERROR;
    }
}

void CScriptJITCompiler::Compile(asIScriptFunction& function, asJITFunction& output) {
    if (!m_currentPage || m_currentPage->IsFinal() || m_currentPage->GetRoom() < kMinimumRoom) {
        const auto* nearOurCode = reinterpret_cast<const void*>(InstructionLength);
        m_currentPage = std::make_shared<JitCodePage>(JitCodePage::kStandardSize, nearOurCode);
    }

    JitFunctionCode code = TranslateFunction(function, m_flags, m_lookUps, m_currentPage);
    // A translation can run on into further pages; the next function continues in the last of
    // them.
    m_currentPage = code.pages.back();
    uint8_t* const entry = code.entry;
    output = reinterpret_cast<asJITFunction>(entry);
    // Nodes of a `std::map` do not move, so `Link` may keep pointers to this code and its call
    // sites.
    Link(m_functions[entry] = std::move(code));
}

void CScriptJITCompiler::Link(const JitFunctionCode& code) {
    for (const JitCallSite& site : code.callSites) {
        // Creates the record even for a callee without code. The site then waits there and is
        // patched once the callee is compiled.
        SCallee& callee = m_callees[site.callee];
        callee.callSites.push_back(&site);
        PointAt(site, callee.code);
    }
    SCallee& self = m_callees[code.function];
    self.code = &code;
    // Includes the function's own recursive calls, which the loop above pointed at null because
    // `self.code` was not yet set.
    for (const JitCallSite* site : self.callSites)
        PointAt(*site, &code);
}

void CScriptJITCompiler::Unlink(const JitFunctionCode& code) {
    const auto update = [this](const asIScriptFunction* function, auto change) {
        const auto position = m_callees.find(function);
        if (position == m_callees.end())
            return;
        change(position->second);
        if (!position->second.code && position->second.callSites.empty())
            m_callees.erase(position);
    };

    // Removes the function's own recursive sites too, so the loop below patches just the calls of
    // other functions.
    for (const JitCallSite& site : code.callSites)
        update(site.callee, [&](SCallee& callee) { std::erase(callee.callSites, &site); });
    update(code.function, [](SCallee& self) {
        self.code = nullptr;
        for (const JitCallSite* site : self.callSites)
            PointAt(*site, nullptr);
    });
}

void CScriptJITCompiler::ReleaseJITFunction(asJITFunction entry) {
    const std::lock_guard lock(m_lock);
    Forget(reinterpret_cast<const void*>(entry));
}

void CScriptJITCompiler::Forget(const void* entry) {
    // Extracting the node keeps the code at its address, so `Unlink` still finds the pointers it
    // has to remove. The code is destroyed on return.
    const auto released = m_functions.extract(entry);
    if (!released)
        return;
    Unlink(released.mapped());
    // Nothing more is added to a page that has begun to empty, so that it can go with its last function.
    if (std::ranges::count(released.mapped().pages, m_currentPage) > 0)
        m_currentPage.reset();
}

void CScriptJITCompiler::FinalizePages() {
    const std::lock_guard lock(m_lock);
    for (const auto& [entry, code] : m_functions)
        std::ranges::for_each(code.pages, &JitCodePage::MakeExecutable);
}

// The pointer does not keep the page alive: it is good only while a function with code in that
// page stays compiled.
const JitCodePage* CScriptJITCompiler::FindPage(const void* address) const {
    const std::lock_guard lock(m_lock);
    for (const auto& [entry, code] : m_functions) {
        for (const auto& page : code.pages) {
            if (page->Contains(address))
                return page.get();
        }
    }
    return nullptr;
}

std::vector<const uint8_t*> CScriptJITCompiler::FindJumpBackTargets(const asIScriptFunction& function) const {
    const std::lock_guard lock(m_lock);
    for (const auto& [entry, code] : m_functions) {
        if (code.function == &function)
            return code.jumpedBackTo;
    }
    return {};
}

} // namespace Quarx::AngelScriptEngine::Jit
