/*
 * Calls the plug-in's entry points the way a host does and checks their result codes, object
 * counts and locking. CreatePlugInGroup is the hook through which a test supplies its own group:
 * it sets groupFactory and then opens the plug-in, directly or by way of SLinkedEffect. The first
 * tests cover opening, closing and the selector table, the next one the lock level, and the rest
 * the answers of the group and its types. The live object count shows whether failed calls leave
 * anything behind.
 */
#include "rtas-library/DAEError.h"
#include "tests/rtas-library/LinkedEffect.h"

#include <utility>

std::function<CProcessGroupInterface*()> groupFactory;

CProcessGroupInterface* CreatePlugInGroup() {
    // The factory is taken out before it is called, so it serves one opening even if it throws,
    // and the next opening gets the normal group.
    const auto factory = std::exchange(groupFactory, nullptr);
    return factory ? factory() : new CGroup;
}

namespace {

// Finds a routine by its selector and casts it to the type that Routine declares. The address
// stays null where the table has no routine.
template <class Routine>
typename Routine::Function LookUp() {
    RoutineAddress address = nullptr;
    GetEntryRoutine(Routine::kSelector, &address);
    return reinterpret_cast<typename Routine::Function>(address);
}

// Counts the locks taken and keeps the depth that the base class reports, so a test can see
// whether a call locked and whether it unlocked again.
class CLockCountingGroup : public CGroup {
public:
    int32_t Lock() override {
        ++locks;
        return depth = CGroup::Lock();
    }
    int32_t Unlock() override { return depth = CGroup::Unlock(); }

    int locks = 0;
    int depth = 0;
};

} // namespace

TEST(EntryPoints, AFailedOpeningAnswersItsCodeAndCanBeClosed) {
    // The thrown error carries 0x10000 - 7125 = 58411, whose low 16 bits read as a signed number
    // are -7125, the code expected back.
    const struct {
        CProcessGroupInterface* (*factory)();
        Result result;
    } cases[] = {
        {[]() -> CProcessGroupInterface* { return nullptr; }, -7003},
        {[]() -> CProcessGroupInterface* { throw CDAEError(0x10000 - 7125); }, -7125},
        {[]() -> CProcessGroupInterface* { throw std::bad_alloc(); }, -7401},
        {[]() -> CProcessGroupInterface* { return new CGroup; }, -7075}, // There is no host.
    };
    for (const auto& [factory, result] : cases) {
        groupFactory = factory;
        EXPECT_EQ(NewMachOPlugIn(nullptr), result);
        // Closing has to work even though the opening failed, and it must leave no live object.
        CloseMachOPlugIn();
        EXPECT_EQ(DOA::CUnknown::GetLiveObjectCount(), 0);
    }
}

TEST(EntryPoints, ClosingTwiceReleasesOnceAndLeavesOnlyTheConstantRoutines) {
    // Without a host the opening would end with -7075, as in the last case above.
    const CHost host;
    const std::unique_ptr<Quarx::Platform::CBundle, Quarx::Platform::SBundleReleaser> bundle(
        Quarx::Platform::CBundle::Create("/"));
    ASSERT_EQ(NewMachOPlugIn(bundle.get()), 0);
    EXPECT_EQ(CProcessGroupGetBundleRef(), bundle.get());
    // A second opening is refused while the first one stands.
    EXPECT_EQ(NewMachOPlugIn(nullptr), -7400);
    CloseMachOPlugIn();
    CloseMachOPlugIn();

    // The test's own reference must still be good; a second release by the plug-in would have used
    // it up.
    EXPECT_EQ(bundle->GetPath(), "/");
    EXPECT_EQ(CProcessGroupGetBundleRef(), nullptr);
    EXPECT_EQ(LookUp<EntryGetGroupKind>()(), -7003);
    // Starts as true so that the routine's write can be seen. This routine still answers after the
    // closing, while the group kind gives -7003.
    bool flag = true;
    EXPECT_EQ(LookUp<EntryClearByte98>()(9, 9, 9, &flag), 0);
    EXPECT_FALSE(flag);
}

TEST(EntryPoints, NineSelectorsAndThoseOutsideTheTableHaveNoRoutine) {
    std::vector<int32_t> missing;
    for (int32_t selector = -1; selector <= 174; ++selector) {
        // Starts as a real address, so a selector without a routine must set it to null and not
        // just return the error.
        RoutineAddress routine = CloseMachOPlugIn;
        const Result result = GetEntryRoutine(selector, &routine);
        EXPECT_EQ(result, routine ? 0 : -9007);
        if (!routine)
            missing.push_back(selector);
    }
    // -1 and 174 lie just outside the table, whose selectors run from 0 to 173; the other nine are
    // gaps within it.
    EXPECT_EQ(missing, (std::vector{-1, 11, 13, 21, 26, 34, 60, 61, 106, 107, 174}));
}

TEST(EntryPoints, TheLockLevelDecidesWhichRoutinesLock) {
    // The effect takes the group over when it opens, so the pointer is good only as long as the
    // effect lives.
    auto* group = new CLockCountingGroup;
    groupFactory = [group] { return group; };
    SLinkedEffect effect;
    EXPECT_EQ(CProcessGroupInterface::GetLockLevel(), 0);

    // The columns are the locks expected from three routines: the first locks at level 1 but not
    // at 0, the second at 99 but not at 1, the third at 100 but not at 99.
    const struct {
        int32_t level;
        int plain, fromDefault, aboveDefault;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {99, 1, 1, 0}, {100, 1, 1, 1}};
    // The call is made as the argument, so it has finished before the count is read and reset.
    const auto locksOf = [&](Result) { return std::exchange(group->locks, 0); };
    for (const auto& [level, plain, fromDefault, aboveDefault] : cases) {
        CProcessGroupInterface::SetLockLevel(level);
        EXPECT_EQ(locksOf(effect.plugIn.Call<EntryDeleteProcess>(77, 1)), plain) << level;
        EXPECT_EQ(locksOf(effect.plugIn.Call<EntryDrawView>(kStereo, 1, nullptr)), fromDefault) << level;
        EXPECT_EQ(locksOf(effect.plugIn.Call<EntryGetGroupKind>()), aboveDefault) << level;
        EXPECT_EQ(group->depth, 0);
    }

    // A depth of -1 would show that the event pump never ran.
    int depthWhileYielding = -1;
    effect.host.SetEventPump([&] { depthWhileYielding = group->depth; });
    group->Lock();
    group->Lock();
    group->YieldToHost();
    EXPECT_EQ(depthWhileYielding, 0);
    // Yielding gave up both locks for the pump and took them back afterwards, so one unlock leaves
    // 1.
    EXPECT_EQ(group->Unlock(), 1);
    group->Unlock();
}

TEST(EffectGroup, NamesComeInTheVariantThatFits) {
    const SLinkedEffect effect;
    // "Test Gain" has nine characters and still fits at 9. At 8 the shorter variant takes over,
    // and at 2, where neither fits, "Gain" is cut off.
    const struct {
        int32_t length;
        const char* name;
    } cases[] = {{31, "Test Gain"}, {9, "Test Gain"}, {8, "Gain"}, {2, "Ga"}, {-1, ""}};
    for (const auto& each : cases) {
        const auto ask = [&](StringPtr text) { return effect.plugIn.Call<EntryGetTypeName>(kMono, each.length, text); };
        EXPECT_EQ(ReadText(ask), each.name);
    }
    char path[256];
    dynamic_cast<CEffectGroup&>(*GetPlugInGroup()).GetPlugInPath(path);
    EXPECT_STREQ(path, "Plug-Ins/Test Instruments/Test Effect/1");
}

TEST(EffectGroup, GestaltsAreAnsweredByTheGroupAndThenByTheType) {
    const SLinkedEffect effect;
    dynamic_cast<CEffectGroup&>(*GetPlugInGroup()).AddGestalt(70);
    const struct {
        TypeID type;
        int32_t code, onEntry, answer;
    } cases[] = {{kMono, 28, MakeCode("midi"), 2},
                 {kMono, 28, 5, 0},
                 {kMono, 70, 0, 1},
                 {kMono, 7, 0, 1},
                 {kMono, 8, 5, 0},
                 {kMono, 21, 0, 32},
                 {kMono, 32, 0, 1},
                 {kMono, 5, 0, 0},
                 {kSideChained, 5, 0, 3},
                 {kSideChained, 30, 0, 1},
                 {kSideChained, 38, 0, 1}};
    for (const auto& [type, code, onEntry, answer] : cases) {
        // The value goes in as well as out: code 28 turns 'midi' into 2 but 5 into 0. The result
        // is 0 even where the answer is 0.
        int32_t value = onEntry;
        EXPECT_EQ(effect.plugIn.Call<EntryGetGestaltValue>(type, code, &value), 0);
        EXPECT_EQ(value, answer) << code;
    }
}

TEST(EffectGroup, FindsATypeThatCanStandInForAnother) {
    const SLinkedEffect effect;
    const struct {
        TypeID from;
        int32_t inputs, outputs;
        Result result;
        const char* found;
    } cases[] = {{kStereo, 1, 1, 0, "mono"}, {kMono, 2, 2, 0, "ster"},     {kStereo, -3, kKindAudioSuite, 0, "offA"},
                 {kMono, 6, 6, 0, "mono"},   {kMono, 1, 2, -7055, "bare"}, {kSideChained, 1, 1, -7055, "bare"}};
    for (const auto& [from, inputs, outputs, result, found] : cases) {
        // The call overwrites the spec, so each case works on a copy. A refusal changes it too and
        // leaves the type "bare".
        SFicPlugInSpec spec = effect.plugIn.GetType(from).spec;
        EXPECT_EQ(effect.plugIn.Call<EntryFindTypeForChannels>(&spec, inputs, outputs), result) << found;
        EXPECT_EQ(CodeToText(spec.typeCode), found);
    }

    SFicPlugInSpec spec = effect.plugIn.GetType(kStereo).spec;
    const SStemSpecifier mono = {kMonoStemFormat, 1};
    EXPECT_EQ(effect.plugIn.Call<EntryFindCompatibleType>(&spec, kKindRTAS, &mono, &mono), 0);
    EXPECT_EQ(spec, effect.plugIn.GetType(kMono).spec);
    // The same stems no longer match once the manufacturer differs.
    spec.manufacturerCode = MakeCode("else");
    EXPECT_EQ(effect.plugIn.Call<EntryFindCompatibleType>(&spec, kKindRTAS, &mono, &mono), -7055);
}

TEST(EffectType, KeepsItsSettingsAndItsIdentityApart) {
    CEffectTypeRTAS type(MakeCode("aaaa"), MakeCode("prod"), 0);
    // The value comes first, then the code, and the answer is what was kept: 14 for code 29
    // becomes 6, which the copy reports below.
    EXPECT_EQ(type.SetCodeSetting(9, 26), 1);
    EXPECT_EQ(type.SetCodeSetting(14, 29), 6);
    EXPECT_EQ(type.SetCodeSetting(9, -1), 9);
    type.SetChannelCounts(5, 5);
    // The missing input format leaves the 5 inputs alone, while output format 10 raises the
    // outputs from 5 to 8.
    type.DefineStemFormats(kNoStemFormat, 10, 0);
    EXPECT_THROW(CEffectTypeAS(0, 0, 0).DefineStemFormats(11, 0, 0), CDAEError);

    CEffectTypeRTAS other(MakeCode("bbbb"), MakeCode("prod"), 0);
    // The cast selects the assignment of CEffectType, which copies the settings but leaves the
    // type code "bbbb".
    static_cast<CEffectType&>(other) = type;
    int16_t inputs = 0;
    int16_t outputs = 0;
    other.GetNumInputs(&inputs);
    other.GetNumOutputs(&outputs);
    EXPECT_EQ(std::pair(inputs, outputs), (std::pair<int16_t, int16_t>(5, 8)));
    EXPECT_EQ(other.GetCodeSetting(29), 6);
    EXPECT_EQ(ReadText([&](StringPtr text) { return other.GetTypeCodeString(text); }), "bbbb");
}

TEST(EffectType, AProcessThatTheEngineCannotDriveIsNotLeftBehind) {
    SLinkedEffect effect;
    // Counted once the effect is open, so that only objects left by the two failed creations would
    // make a difference.
    const int32_t objects = DOA::CUnknown::GetLiveObjectCount();
    ProcessID id = 0;
    EXPECT_EQ(effect.plugIn.Call<EntryCreateProcess>(kNoEngineProcess, &id), -77);
    effect.plugIn.Call<EntrySetHostContext>(nullptr);
    EXPECT_EQ(effect.plugIn.Call<EntryCreateProcess>(kStereo, &id), -2812);
    EXPECT_EQ(DOA::CUnknown::GetLiveObjectCount(), objects);
}
