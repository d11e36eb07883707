/*
 * Checks two histories of timed samples, one of numbers and one of curves, that are read by an
 * offset from the newest sample. The fixture fills both with the same constants, and
 * ExpectRecorded demands the same values from each, whether original, cloned, read from XML or
 * restored by undo. Other tests change times, size or stored text and check what remains.
 */
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "math/LibraryFunctions.h"
#include "math/algebra/Constants.h"
#include "math/history/SweptCurvesFunction.h"
#include "math/history/SweptValues.h"
#include "tests/math/Persistence.h"

#include <cmath>

namespace Quarx::Math {
namespace {

// Lies below anything the samples or their interpolation can give, so it cannot be mistaken for a
// recorded value.
constexpr double kDefault = -7;

/// Six unevenly timed points in a ring of four.
class SweptHistory : public testing::Test {
protected:
    SweptHistory() {
        values.SetDefaultValue(kDefault);
        // A request for 3 gives a ring of 4, so the six samples below overwrite the first two;
        // those at times 2, 2.25, 2.5 and 10.5 remain.
        values.SetPointsCount(3);
        curves.SetDefaultCurve(CConstantFunction(kDefault));
        curves.SetCurvesCount(3);
        for (const auto& [time, value] : {std::pair{0.0, 1}, {1, 2}, {2, 10}, {2.25, 20}, {2.5, 0}, {10.5, 80}}) {
            EXPECT_TRUE(values.AddValue(time, value));
            EXPECT_TRUE(curves.AddCurve(time, CConstantFunction(value)));
        }
    }

    static void ExpectRecorded(const IFunction& someValues, const IBinaryFunction& someCurves) {
        // x counts from the newest time, 10.5: -2 means time 8.5, three quarters of the way from 0
        // at 2.5 to 80 at 10.5, hence 60. Offsets from 0 up give the newest value, those before
        // time 2 the default.
        const struct {
            double x, value;
        } cases[] = {{1, 80},
                     {0, 80},
                     {-1e-300, 80},
                     {-2, 60},
                     {-8, 0},
                     {-8.125, 10},
                     {-8.375, 15},
                     {-8.5, 10},
                     {-8.75, kDefault},
                     {-1e300, kDefault},
                     {-INFINITY, kDefault},
                     {NAN, kDefault}};
        for (const auto& [x, value] : cases) {
            EXPECT_EQ(someValues.Evaluate(x), value) << x;
            EXPECT_EQ(someCurves.Evaluate(x, 0), value) << x;
        }
    }

    CSweptValues values;
    CSweptCurvesFunction curves;
};

TEST_F(SweptHistory, InterpolatesOverUnevenTimesAfterWrappingCloningAndXml) {
    ExpectRecorded(values, curves);
    ExpectRecorded(*Core::CloneOf<IFunction>(values), *Core::CloneOf<IBinaryFunction>(curves));
    ExpectRecorded(*Recreate<IFunction>(values), *Recreate<IBinaryFunction>(curves));
}

TEST_F(SweptHistory, RefusesTimesThatAreNotLaterUntilTheyAreShifted) {
    for (const double time : {10.5, 3.0, double{NAN}})
        EXPECT_FALSE(values.AddValue(time, 1));
    // The newest sample moves to time 0 with the distances kept, so 2 is now later; -1 then lies
    // halfway between 80 and 100.
    values.ShiftTimes(0);
    ExpectRecorded(values, curves);
    EXPECT_TRUE(values.AddValue(2, 100));
    EXPECT_EQ(values.Evaluate(-1), 90);
}

TEST_F(SweptHistory, SizingDiscardsThePointsAndClearingTheRing) {
    for (const auto& [requested, size] : {std::pair{-1, 1}, {0, 1}, {1, 2}, {4, 4}, {5, 8}}) {
        values.SetPointsCount(requested);
        EXPECT_EQ(values.GetCapacity(), size);
        // Sizing emptied the ring, which is also why time 0 is accepted next although 10.5 came
        // before it.
        EXPECT_EQ(values.Evaluate(0), kDefault);
        EXPECT_TRUE(values.AddValue(0, 5));
        EXPECT_EQ(values.Evaluate(0), 5);
        EXPECT_EQ(values.Evaluate(-0.1), kDefault);
    }
    curves.Clear();
    EXPECT_EQ(curves.Evaluate(0, 0), kDefault);
    EXPECT_FALSE(curves.AddCurve(99, CConstantFunction()));
}

TEST_F(SweptHistory, AnInconsistentDocumentLeavesANewObject) {
    // The sixth sample sits at index 5 & 3 = 1 of the ring of 4; each damage breaks a range or the
    // agreement between such fields.
    const std::pair<const char*, const char*> damages[] = {{"mask=\"3\"", "mask=\"7\""},
                                                           {"currentIndex=\"1\"", "currentIndex=\"4\""},
                                                           {"currentIndex=\"1\"", "currentIndex=\"-1\""},
                                                           {"pointsCount=\"4\"", "pointsCount=\"5\""},
                                                           {"pointsCount=\"4\"", "pointsCount=\"-1\""},
                                                           {"timeCount=\"4\"", "timeCount=\"2\""},
                                                           {"pointsPerSecond=\"", "pointsPerSecond=\"-"}};
    const auto expectReset = [](auto history, const char* piece, const char* replacement) {
        EXPECT_FALSE(ReadXml(history, Damage(ToXml(history), piece, replacement))) << replacement;
        EXPECT_EQ(ToXml(history), ToXml(decltype(history)())) << replacement;
    };
    for (const auto& [piece, replacement] : damages) {
        expectReset(values, piece, replacement);
        expectReset(curves, piece, replacement);
    }
    expectReset(curves, "<value2 isNull=\"0\"", "<value2 isNull=\"1\"");
    expectReset(curves, "<defaultValue isNull=\"0\"", "<defaultValue isNull=\"1\"");
}

TEST_F(SweptHistory, UndoBringsBackACurveThatOneOfAnotherClassOverwrote) {
    Serialization::CIncrementalHistoryManager history(&curves);
    history.SetIncrementalRestore(true);
    history.StoreState();
    // Overwrites the curve at time 2, the oldest in the ring, which undo has to bring back with
    // its class.
    curves.AddCurve(11, TFunction<&FunctionsLibrary::Square>::GetInstance());
    history.StoreState();

    history.Undo();
    ExpectRecorded(values, curves);
    history.Redo();
    // Offset -0.25 is time 10.75, halfway between 80 at 10.5 and 4 squared at 11.
    EXPECT_EQ(curves.Evaluate(-0.25, 4), (80 + 16) / 2);
}

} // namespace
} // namespace Quarx::Math
