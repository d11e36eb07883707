/*
 * Checks the classes that combine functions and constants: how they evaluate, who owns their
 * members, and what XML and undo do to them. Make builds an owning aggregate from optional
 * numbers, and results are compared before and after a trip through ToXml, ReadXml or Recreate.
 * Altered or hand-made text shows what state a refused read leaves behind. The undo tests share
 * one helper that takes the XML text of a curve as its state.
 */
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "foundation/serialization/ListFormat.h"
#include "foundation/serialization/XmlItemIndex.h"
#include "math/LibraryFunctions.h"
#include "math/algebra/Aggregates.h"
#include "math/algebra/Combinations.h"
#include "math/algebra/Compositions.h"
#include "math/algebra/Constants.h"
#include "math/algebra/Proxies.h"
#include "tests/math/Persistence.h"

#include <cmath>

namespace Quarx::Math {
namespace {

using namespace FunctionsLibrary;

/// An aggregate that owns constant members; nothing stands for an empty slot.
template <class Aggregate>
Aggregate Make(std::initializer_list<std::optional<double>> values) {
    // The flag makes the aggregate own its members, so it takes over each constant allocated
    // below.
    Aggregate aggregate(static_cast<int>(values.size()), true);
    int index = 0;
    for (const auto& value : values)
        aggregate.SetFunction(index++, value ? new CConstantFunction(*value) : nullptr);
    return aggregate;
}

TEST(Aggregates, FoldFromTheLeftSkipEmptySlotsAndSurviveXml) {
    const auto expect = [](const IFunction& fold, double value) {
        EXPECT_EQ(fold.Evaluate(9), value);
        EXPECT_EQ(Recreate<IFunction>(fold)->Evaluate(9), value);
    };
    expect(Make<TFunctionsOperation<&Sum>>({}), 0);
    expect(Make<TFunctionsOperation<&Sum>>({{}, 2, 3}), 5);
    // (10 - 3) - 2 = 5, whereas folding from the right would give 10 - (3 - 2) = 9.
    expect(Make<TFunctionsOperation<&Difference>>({10, 3, 2}), 5);
    // An empty first slot counts as 0, so 0 * 3 = 0; a later empty slot is skipped, so the
    // division below is 8 / 2 / 2 = 2.
    expect(Make<TFunctionsOperation<&Product>>({{}, 3}), 0);
    expect(Make<TFunctionsOperation<&Division>>({8, 2, {}, 2}), 2);
    expect(Make<CFunctionsComposition>({{}, {}}), 9);
}

TEST(Aggregates, BorrowedMembersAreNeverDeletedOrChanged) {
    const CConstantFunction borrowed(4);
    TFunctionsOperation<&Sum> sum(3, false);
    for (int index = 0; index < 3; ++index)
        sum.SetFunction(index, &borrowed);
    EXPECT_NE(Core::CloneOf<IFunction>(sum)->Evaluate(0), 0);
    sum.SetCount(2);
    sum.SetCount(40);
    EXPECT_EQ(sum.GetFunction(1), &borrowed);

    // Reading into a borrowing aggregate must make new members and switch it to owning them;
    // writing 1 into the member already in slot 0 would change the borrowed 4.
    EXPECT_TRUE(ReadXml(sum, ToXml(Make<TFunctionsOperation<&Sum>>({1, {}}))));
    EXPECT_EQ(sum.Evaluate(0), 1);
    EXPECT_TRUE(sum.IsOwned());
    EXPECT_EQ(borrowed.GetValue(), 4);
}

TEST(Aggregates, AStoredNullEmptiesItsSlotAndADamagedListEmptiesAll) {
    auto sum = Make<TFunctionsOperation<&Sum>>({5, 6});
    const std::string xml = ToXml(Make<TFunctionsOperation<&Sum>>({1, {}}));
    EXPECT_TRUE(ReadXml(sum, xml));
    EXPECT_EQ(sum.GetFunction(1), nullptr);

    // The stored list holds 2 items: these counts are one too many, negative, far too large and
    // absent. Each must leave no items at all, not the part read so far.
    for (const char* count : {"itemCount=\"3\"", "itemCount=\"-1\"", "itemCount=\"2000000000\"", ""}) {
        auto target = sum;
        EXPECT_FALSE(ReadXml(target, Damage(xml, "itemCount=\"2\"", count))) << count;
        EXPECT_EQ(target.GetCount(), 0);
    }
}

TEST(Aggregates, TheLongestListAFileMayHoldIsWrittenAndReadInLinearTime) {
    // Each member is looked up by its name among all the others; at this length a search from the first item takes
    // minutes. Each member's read visits a few children of its own.
    constexpr std::uint64_t kMaxStepsPerMember = 8;
    TFunctionsOperation<&Sum> sum(Serialization::kMaxStoredCount, true);
    // Alternating 1 and 2 adds up to 3n/2, rounded down for odd n: three members give 1 + 2 + 1 =
    // 4, as 9 / 2 does in integers.
    for (int index = 0; index < sum.GetCount(); ++index)
        sum.SetFunction(index, new CConstantFunction(index % 2 == 0 ? 1 : 2));
    const std::uint64_t before = Serialization::GetItemSearchSteps();
    const auto copy = Recreate<IFunction>(sum);
    EXPECT_LE(Serialization::GetItemSearchSteps() - before, kMaxStepsPerMember * Serialization::kMaxStoredCount);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Evaluate(0), 3 * Serialization::kMaxStoredCount / 2);
}

TEST(JoinedFunctions, AJoinPointBelongsToItsLeftPieceAndIsSaved) {
    auto joined = Make<CJoinedFunctions>({1, 2, 3});
    joined.SetJoinPoint(0, -1);
    joined.SetJoinPoint(1, 1);
    // Three pieces have just two joins, 0 and 1; setting a third is ignored and reading it gives
    // 0.
    joined.SetJoinPoint(2, 7);
    EXPECT_EQ(joined.GetJoinPoint(2), 0);

    const auto copy = Recreate<IFunction>(joined);
    // With joins at -1 and 1, x = -1 still gives the first piece and x = 1 the second; NaN falls
    // to the first.
    for (const auto& [x, value] : {std::pair{-1.5, 1}, {-1, 1}, {0, 2}, {1, 2}, {1.2, 3}, {NAN, 1}}) {
        EXPECT_EQ(joined.Evaluate(x), value) << x;
        EXPECT_EQ(copy->Evaluate(x), value) << x;
    }

    // A document without join points that has fewer pieces.
    EXPECT_TRUE(ReadXml(joined, ToXml(Make<CFunctionsComposition>({5, {}}))));
    EXPECT_EQ(joined.Evaluate(-2), 5);
    EXPECT_EQ(joined.Evaluate(2), 0);
    EXPECT_EQ(CJoinedFunctions().Evaluate(2), 0);
}

TEST(Members, MissingUnknownAndNullOnesFallBackOnTheDefaults) {
    // No attributes or an unknown type make the read fail, while a declared null is valid; in all
    // three cases the member ends up unset and the default of the class applies.
    const struct {
        const char* attributes;
        bool read;
    } cases[] = {{"", false}, {"isNull='0' type='{0}'", false}, {"isNull='1'", true}};
    for (const auto& [attributes, read] : cases) {
        std::string xml = "<Test>";
        for (const char* name :
             {"value", "func1", "func2", "combineFunction", "function", "constFunction", "binaryFunction"})
            xml += std::string("<") + name + " " + attributes + "/>";
        xml += "</Test>";
        // Returning a reference to a temporary argument works because the temporary lives until
        // the end of the full expression, which includes the Evaluate or GetValue call.
        const auto readInto = [&](auto&& object) -> auto&& {
            EXPECT_EQ(ReadXml(object, xml), read) << attributes;
            return object;
        };

        const CConstant seven(7);
        const IFunction& square = TFunction<&Square>::GetInstance();
        const IBinaryFunction& product = TBinaryFunction<&Product>::GetInstance();
        // Without its member the proxy passes the argument on: 3, not 9. Objects flagged as owning
        // get clones, since the library instances are shared and must not be deleted.
        EXPECT_EQ(readInto(CFunctionProxy(square.Clone(), true)).Evaluate(3), 3);
        // An unset binary function gives 3 for 2 and 4, their mean, where the product would give
        // 8.
        EXPECT_EQ(readInto(CBinaryFunctionProxy(&product, false)).Evaluate(2, 4), 3);
        EXPECT_EQ(readInto(CConstantComposition(&square, &seven, false)).GetValue(), 0);
        EXPECT_EQ(readInto(CBinaryFunctionComposition(&square, &product, false)).Evaluate(2, 4), 3);
        EXPECT_EQ(readInto(CConstantsCombination(&seven, &seven, &product, false)).GetValue(), 0);
        EXPECT_EQ(readInto(CFunctionsCombination(square.Clone(), square.Clone(), product.Clone(), true)).Evaluate(3),
                  3);
    }
}

TEST(Members, AreReadInPlaceWhenTheClassMatchesAlsoFromOlderDocuments) {
    const auto xml = [](const char* content) {
        return std::string("<Test isNull='0' type='") + CConstant().GetTypeId() + "'>" + content + "</Test>";
    };
    CConstant present(1);
    IConstant* slot = &present;
    Serialization::TRuntimeDeSerializer<IConstant> reader(&slot);
    EXPECT_TRUE(ReadXml(reader, xml("<content value='2.5'/>")));
    EXPECT_EQ(slot, &present);
    EXPECT_EQ(present.GetValue(), 2.5);

    // The slot now holds another class than the text names, and the content lacks its value: the
    // failed read leaves the slot null.
    CConstantsCombination other;
    slot = &other;
    EXPECT_FALSE(ReadXml(reader, xml("<content/>")));
    EXPECT_EQ(slot, nullptr);
}

/// Stores the curve before and after each change, then walks the history back and forth.
void ExpectUndoAndRedoRestore(IFunction& curve, std::initializer_list<std::function<void()>> changes) {
    Serialization::CIncrementalHistoryManager history(&curve);
    history.SetIncrementalRestore(true);
    std::vector states{ToXml(curve)};
    history.StoreState();
    for (const auto& change : changes) {
        change();
        // A change that left the text alone would let the undo check pass without anything being
        // restored.
        ASSERT_NE(ToXml(curve), states.back());
        states.push_back(ToXml(curve));
        history.StoreState();
    }
    for (std::size_t step = states.size() - 1; step-- > 0;) {
        history.Undo();
        EXPECT_EQ(ToXml(curve), states[step]) << "undo to " << step;
    }
    for (std::size_t step = 1; step < states.size(); ++step) {
        history.Redo();
        EXPECT_EQ(ToXml(curve), states[step]) << "redo to " << step;
    }
}

TEST(Undo, RestoresTheValueAndTheClassOfACombinationsMember) {
    auto* constant = new CConstantFunction(1);
    const IBinaryFunction& sum = TBinaryFunction<&Sum>::GetInstance();
    CFunctionsCombination combination(constant, new CConstantFunction(10), sum.Clone(), true);
    const CConstantFunction ten(10);
    ExpectUndoAndRedoRestore(
        combination,
        {[&] { constant->SetValue(2); },
         [&] { combination = CFunctionsCombination(&TFunction<&Square>::GetInstance(), &ten, &sum, false); }});
    EXPECT_EQ(combination.Evaluate(3), 19);
}

TEST(Undo, RestoresTheValuesClassesAndNumberOfAnAggregatesMembers) {
    auto joined = Make<CJoinedFunctions>({1, 10});
    // The order matters: join 1 exists only once there are three pieces, so SetCount(3) precedes
    // SetJoinPoint(1, 5).
    ExpectUndoAndRedoRestore(joined, {[&] { joined.SetFunction(0, new CConstantFunction(2)); },
                                      [&] { joined.SetFunction(0, TFunction<&Square>::GetInstance().Clone()); },
                                      [&] { joined.SetCount(3); }, [&] { joined.SetJoinPoint(1, 5); },
                                      [&] { joined.SetFunction(1, nullptr); }});
}

TEST(Undo, WorksOnACloneOfABorrowedMember) {
    CConstantFunction borrowed(1);
    CFunctionProxy proxy(&borrowed, false);
    ExpectUndoAndRedoRestore(proxy, {[&] { borrowed.SetValue(2); }});
    // Restoring has replaced the borrowed member by a copy of the proxy's own, so 3 does not reach
    // it and the redone 2 stays.
    borrowed.SetValue(3);
    EXPECT_EQ(proxy.Evaluate(0), 2);
}

} // namespace
} // namespace Quarx::Math
