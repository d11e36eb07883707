/*
 * Builds small lookup tables with values that can be worked out by hand and checks what the
 * tables, the functions that wrap them and the sampler give. Make fills a table, and a plain
 * wrapper takes it through GetTable, while the circular forms are filled by reading a document put
 * together in memory. Several cases then go through Recreate or ReadXml, so that what was written
 * and read back is evaluated too. The sampler tests keep one sampler while the curve under it
 * changes, and compare it with the curve's own Evaluate after each change.
 */
#include "foundation/serialization/MemDataObject.h"
#include "math/tables/FunctionSampler.h"
#include "math/tables/LUTFunction.h"
#include "math/tables/LookupTableSerializers.h"
#include "tests/math/Persistence.h"

#include <bit>
#include <cmath>
#include <limits>

namespace Quarx::Math {
namespace {

using Core::TLinearTable;
using Core::TNearestTable;
using Core::TSplineTable;

// The list gives both the count and the values, spread evenly from min to max: three values from
// -1 to 1 lie at -1, 0 and 1. The values go in through SetValue, so a table made here can serve as
// the reference for one changed in place through Assign.
template <class Table>
Table Make(std::initializer_list<double> values, double min, double max) {
    Table table(static_cast<int>(values.size()), min, max);
    int index = 0;
    for (const double value : values)
        table.SetValue(index++, value);
    return table;
}

/// A circular function, which only a document can fill.
std::unique_ptr<IFunction> ReadRing(const TLinearTable<float>& table, int offset, int currentIndex, int count,
                                    int limit) {
    TLUTFunction<TLinearTable<float>> function;
    function.GetTable() = table;
    Serialization::CMemDataObject stream;
    stream.WriteObject("function", function);
    // These entries stand beside the nested function in the same stream, under the names by which
    // the circular function reads them.
    for (const auto& [name, value] :
         {std::pair{"offset", offset}, {"currentIndex", currentIndex}, {"count", count}, {"limit", limit}})
        stream.WriteInt(name, value);
    auto ring = std::make_unique<TCircularLUTFunction<TLinearTable<float>>>();
    EXPECT_TRUE(ring->DeSerializeFrom(stream));
    return ring;
}

// Three values from -1 to 1 put x at position x + 1. So -0.5 falls at 0.5, where the nearest table
// rounds up to 20 and the linear one gives 10 + 0.5 * 10 = 15; 0.25 falls at 1.25 and gives 20 +
// 0.25 * 20 = 25. Beyond the ends the end values hold, and NaN gives the first value.
TEST(LookupTable, InterpolatesAndClampsToItsRange) {
    const struct {
        double x, nearest, linear;
    } cases[] = {{-9, 10, 10}, {NAN, 10, 10}, {-0.5, 20, 15}, {0.25, 20, 25}, {1, 40, 40}, {INFINITY, 40, 40}};
    for (const auto& [x, nearest, linear] : cases) {
        EXPECT_EQ(Make<TNearestTable<double>>({10, 20, 40}, -1, 1).Evaluate(x), nearest) << x;
        EXPECT_EQ(Make<TLinearTable<double>>({10, 20, 40}, -1, 1).Evaluate(x), linear) << x;
    }
    // A table of floats answers in float precision: 0.1 rounded to a float and widened again,
    // which is not the double 0.1.
    EXPECT_EQ(Make<TLinearTable<float>>({0, 1}, 0, 1).Evaluate(0.1), double{0.1F});
    EXPECT_EQ(Make<TLinearTable<double>>({1, 2}, 5, 5).Evaluate(9), 1);
    // A reversed range is not interpolated: 4 lies midway between 5 and 3, yet the last value
    // comes back and not 1.5.
    EXPECT_EQ(Make<TLinearTable<double>>({1, 2}, 5, 3).Evaluate(4), 2);
    EXPECT_EQ(Make<TSplineTable<double>>({7}, 0, 1).Evaluate(0.5), 7);
}

// Nine values from 0 to 8 put value i at x = i, so each interval can be held against its own two
// values. The last check uses slopes worked out by hand: steps of 1 and 3 have the harmonic mean 2
// * 1 * 3 / 4 = 1.5, steps of 3 and 5 have 3.75, and the midpoint is 2.5 - 0.28125 = 2.21875.
TEST(LookupTable, SplinePassesThroughItsValuesNeverOvershootsAndSurvivesXml) {
    TLUTFunction<TSplineTable<double>> function;
    auto& table = function.GetTable() = Make<TSplineTable<double>>({3, 1, 0, 0, 0.125, 9, 10, -4, 5}, 0, 8);
    const auto copy = Recreate<IFunction>(function);
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(table.Evaluate(index), table.GetValue(index));
        const auto [low, high] = std::minmax({table.GetValue(index), table.GetValue(index + 1)});
        // 1/32 is exact in binary, so x meets index + 1 without rounding and the right end of the
        // interval is tested as well.
        for (double x = index; x <= index + 1; x += 1.0 / 32) {
            EXPECT_GE(table.Evaluate(x), low) << x;
            EXPECT_LE(table.Evaluate(x), high) << x;
            EXPECT_EQ(copy->Evaluate(x), table.Evaluate(x)) << x;
        }
    }
    // The Hermite midpoint between 1 and 4, with the harmonic slopes 1.5 and 3.75.
    EXPECT_DOUBLE_EQ(Make<TSplineTable<double>>({0, 1, 4, 9}, 0, 3).Evaluate(1.5), 2.5 + (1.5 - 3.75) / 8);
}

// The callback writes to the values themselves, so the 2 that it leaves alone stays. With 5, 2, 7
// in place, 1.5 gives 2 + 0.5 * 5 = 4.5. Assign hands the callback's own result back, as the false
// at the end shows.
TEST(LookupTable, AssigningAllValuesInPlaceRenewsTheEnds) {
    auto table = Make<TLinearTable<double>>({1, 2, 3}, 0, 2);
    EXPECT_TRUE(table.Assign([](double* values) {
        values[0] = 5;
        values[2] = 7;
        return true;
    }));
    EXPECT_EQ(table.GetValue(1), 2);
    EXPECT_EQ(table.Evaluate(-1), 5) << "the leading guard";
    EXPECT_EQ(table.Evaluate(1.5), 4.5);
    EXPECT_EQ(table.Evaluate(9), 7) << "the trailing guard";
    EXPECT_FALSE(table.Assign([](double*) { return false; }));
}

// A range that reaches an end renews its guards; one that does not leaves them, which still guard the same values. The
// values keep their trend at the ends, so that a stale guard would bend the spline there.
TEST(LookupTable, AssigningARangeRenewsTheEndsThatItReaches) {
    const struct {
        int first;
        int end;
        int index;
        double value;
        std::initializer_list<double> expected;
    } cases[] = {{0, 2, 0, 1.5, {1.5, 2, 3, 4}},
                 {1, 3, 2, 2.5, {1, 2, 2.5, 4}},
                 {2, 4, 3, 3.5, {1, 2, 3, 3.5}},
                 {1, 4, 3, 3.5, {1, 2, 3, 3.5}}};
    for (const auto& [first, end, index, value, expected] : cases) {
        auto table = Make<TSplineTable<double>>({1, 2, 3, 4}, 0, 3);
        // The pointer counts from the table's first value, not from the start of the range: the
        // case from 2 to 4 writes values[3] and so changes the last value.
        EXPECT_TRUE(table.Assign(first, end, [index, value](double* values) {
            values[index] = value;
            return true;
        }));
        const auto whole = Make<TSplineTable<double>>(expected, 0, 3);
        for (double x = 0; x <= 3; x += 0.25)
            EXPECT_EQ(table.Evaluate(x), whole.Evaluate(x)) << first << " to " << end << " at " << x;
    }
}

TEST(LookupTable, StaysInsideItsSamplesWhateverTheRange) {
    // Both values are 2, so whatever place the range arithmetic picks between them, the answer is
    // 2.
    for (const double x : {-1e300, 0.5, 1e300, double{NAN}}) {
        // The last range is so narrow that its reciprocal overflows: 1 / 1e-320 is beyond the
        // largest double, about 1.8e308.
        for (const auto& [min, max] :
             {std::pair<double, double>{-INFINITY, INFINITY}, {0, INFINITY}, {NAN, 1}, {0, NAN}, {0, 1e-320}}) {
            EXPECT_EQ(Make<TSplineTable<double>>({2, 2}, min, max).Evaluate(x), 2);
            EXPECT_EQ(Make<TNearestTable<float>>({2, 2}, min, max).Evaluate(x), 2);
        }
        EXPECT_EQ(TNearestTable<double>(0, 0, 1).Evaluate(x), 0);
    }
}

TEST(LUTFunction, EveryClassIsCreatedByIdAndSurvivesXmlEmpty) {
    for (const char* id : {"{231C870E-FE12-41c6-8C0D-922CA68AD4F4}", "{1AB22102-22F5-45b9-BDAF-54B85C61968F}",
                           "{CBE364D9-829B-4dd4-91B0-69DE39D28923}", "{C33C6CF6-09E7-47A3-BDEA-D6859969022E}",
                           "{1591F27D-516A-4D26-806D-BCAF5444EE31}", "{AAC13163-0B6E-4a60-A1BE-257878A0B336}",
                           "{C2D27847-1FD3-461e-9E92-922EAE3D07E2}", "{D568469B-FBD0-41d4-AAF7-B66CA0F5B62A}",
                           "{0DC93898-2AE9-4dea-B435-A1E7D2862B8E}", "{629B2D7F-DC01-4b8f-807A-404F3C396155}",
                           "{F659F5AF-E3E2-455d-82B7-F07A47473B31}"}) {
        const auto function = Runtime::CreateObject<IFunction>(id);
        ASSERT_TRUE(function) << id;
        const auto copy = Recreate<IFunction>(*Core::CloneOf(*function));
        ASSERT_TRUE(copy) << id;
        // An empty copy of another class would give 0 as well, so only the id tells that the right
        // class came back.
        EXPECT_STREQ(copy->GetTypeId(), id);
        EXPECT_EQ(copy->Evaluate(0.5), 0);
    }
}

TEST(LUTFunction, ACountThatDoesNotMatchTheValuesFailsAndKeepsTheTable) {
    TLUTFunction<TLinearTable<double>> function;
    function.GetTable() = Make<TLinearTable<double>>({1, 3}, 0, 1);
    const std::string xml = ToXml(function);
    // Two values are stored, so each of these counts is wrong. 536870914 doubles take 2^32 + 16
    // bytes: a size kept in 32 bits would wrap to 16, just what the two real values take.
    for (const std::string count : {"-2", "3", "536870914", "2147483647"}) {
        EXPECT_FALSE(ReadXml(function, Damage(xml, "valuesCount=\"2\"", "valuesCount=\"" + count + "\""))) << count;
        // Still midway between 1 and 3, so the failed read has replaced neither the values nor the
        // range.
        EXPECT_EQ(function.Evaluate(0.5), 2);
    }
}

// The table gives 10 * x. The offset is added first, and a position past the end goes back once by
// 4: 3 + 2 = 5 becomes 1 and gives 10. With currentIndex 1 and limit 3, 2.5 is read, while 0.5 and
// 3 give the value at 1. With 3 and 1 the window runs across the end, so 3.5 and 0.5 are read and
// 1 gives the value at 3. Offsets and indices far outside end at the first or last value.
TEST(CircularLUTFunction, WrapsOnceAndHoldsTheCurrentValueOutsideItsWindow) {
    const auto table = Make<TLinearTable<float>>({0, 10, 20, 30, 40}, 0, 4);
    const struct {
        int offset, currentIndex, limit;
        double x, value;
    } cases[] = {{2, 0, 0, 0, 20},         {2, 0, 0, 3, 10},        {0, 1, 3, 2.5, 25},  {0, 1, 3, 0.5, 10},
                 {0, 1, 3, 3, 10},         {0, 3, 1, 3.5, 35},      {0, 3, 1, 0.5, 5},   {0, 3, 1, 1, 30},
                 {INT32_MAX, 0, 0, 1, 40}, {INT32_MIN, 0, 0, 1, 0}, {0, 99, 100, 1, 40}, {0, -9, -5, 1, 0}};
    for (const auto& [offset, currentIndex, limit, x, value] : cases)
        EXPECT_EQ(Recreate<IFunction>(*ReadRing(table, offset, currentIndex, 5, limit))->Evaluate(x), value)
            << offset << " " << currentIndex << " " << x;
    EXPECT_EQ(ReadRing(table, 0, 0, INT32_MIN, 0)->Evaluate(1), 40);
}

/// The older circular form over the values 0 to 40, shifted by half its range, which only a document can fill.
std::unique_ptr<TDeprecatedCircularLUTFunction<TSplineTable<float>>> ReadShiftedSpline() {
    const auto table = Make<TSplineTable<float>>({0, 10, 20, 30, 40}, 0, 1);
    Serialization::CMemDataObject stream;
    stream.WriteObject("table", Serialization::TLookupTableSerializer(&table));
    stream.WriteFloat("offsetValue", 0.5F);
    auto function = std::make_unique<TDeprecatedCircularLUTFunction<TSplineTable<float>>>();
    EXPECT_TRUE(function->DeSerializeFrom(stream));
    return function;
}

// At 0.25 the shift gives 0.75 and so 30. At 0.75 it gives 1.25, which wraps to 0.25 and 10. At 2
// it gives 2.5, and one wrap leaves 1.5, still past the end, so the last value holds; a second
// wrap would have given 0.5 and 20.
TEST(CircularLUTFunction, TheOlderFormShiftsAndWrapsBeforeItClamps) {
    const auto copy = Recreate<IFunction>(*ReadShiftedSpline());
    EXPECT_EQ(copy->Evaluate(0.25), 30);
    EXPECT_EQ(copy->Evaluate(0.75), 10);
    EXPECT_EQ(copy->Evaluate(2), 40);
}

/// Whether the sampler gives what the function's own `Evaluate` gives at every place, to the bit.
void ExpectSampledAsEvaluated(CFunctionSampler& sampler, const IFunction& function) {
    std::vector<double> values(sampler.GetPlaces().size());
    sampler.Evaluate(function, values);
    // Bits are compared because NaN equals nothing, not even itself, and because 0 and -0 count as
    // equal.
    for (size_t place = 0; place < values.size(); ++place)
        EXPECT_EQ(std::bit_cast<uint64_t>(values[place]),
                  std::bit_cast<uint64_t>(function.Evaluate(sampler.GetPlaces()[place])))
            << "x " << sampler.GetPlaces()[place];
}

template <class Table>
void ExpectSplineSampledAsEvaluated() {
    // One sampler serves all the checks below, so anything it keeps from an earlier state of the
    // curve has to be renewed when the values, the range or the count change. A new sampler for
    // each check would not show that.
    CFunctionSampler sampler;
    std::vector<double> places{std::numeric_limits<double>::quiet_NaN(), -2, 3.5};
    // These run from -1.1 to 1.1, just past both ends of the curve's range, where the guards and
    // the clamping matter.
    for (int place = 0; place <= 200; ++place)
        places.push_back(-1.1 + place * 0.011);
    sampler.SetPlaces(places);
    TLUTFunction<Table> curve;
    curve.GetTable() = Make<Table>({0, 0.3, 0.25, 0.9, 1e-3, 0, 0, 0.7, 0.71, 0.2}, -1, 1);
    ExpectSampledAsEvaluated(sampler, curve);
    // Values that change where the places were located, each end's with its guards, none, or one alone whose
    // neighbours' intervals change with it; then a range and a count that move them.
    curve.GetTable().SetValue(3, 0.1);
    curve.GetTable().SetValue(0, 0.5);
    ExpectSampledAsEvaluated(sampler, curve);
    curve.GetTable().SetValue(9, 0.4);
    ExpectSampledAsEvaluated(sampler, curve);
    ExpectSampledAsEvaluated(sampler, curve);
    for (const int value : {6, 1, 8}) {
        curve.GetTable().SetValue(value, 0.05 * value);
        ExpectSampledAsEvaluated(sampler, curve);
    }
    for (int value = 0; value < curve.GetTable().GetCount(); ++value)
        curve.GetTable().SetValue(value, 0.5 - 0.04 * value);
    ExpectSampledAsEvaluated(sampler, curve);
    // Only the range changes here: with ten values from -1, x = 0.5 moves from position 1.5 / 2 *
    // 9 = 6.75 to the last one, 9.
    curve.GetTable().SetMax(0.5);
    ExpectSampledAsEvaluated(sampler, curve);
    // Four values take the place of ten, so x = 0 moves from position 6 to 1.5, and a position
    // kept from before could lie past the new end.
    curve.GetTable() = Make<Table>({1, 0.5, 0.2, 0.6}, -1, 1);
    ExpectSampledAsEvaluated(sampler, curve);
    curve.GetTable().SetMin(std::numeric_limits<double>::quiet_NaN());
    ExpectSampledAsEvaluated(sampler, curve);
    curve.GetTable() = Table();
    ExpectSampledAsEvaluated(sampler, curve);
}

TEST(FunctionSampler, GivesSplineTablesValuesBitForBit) {
    ExpectSplineSampledAsEvaluated<TSplineTable<double>>();
    ExpectSplineSampledAsEvaluated<TSplineTable<float>>();
}

TEST(FunctionSampler, EvaluatesOtherCurvesThemselves) {
    CFunctionSampler sampler;
    sampler.SetPlaces({0, 0.25, 0.5, 1});
    // The older circular form is a spline table that shifts before it looks up.
    ExpectSampledAsEvaluated(sampler, *ReadShiftedSpline());
    TLUTFunction<TLinearTable<float>> linear;
    linear.GetTable() = Make<TLinearTable<float>>({0, 10, 20}, 0, 1);
    ExpectSampledAsEvaluated(sampler, linear);
    // Fewer places for a curve that was just sampled: the results have to follow the new list,
    // here with the single value 15.
    sampler.SetPlaces({0.75});
    ExpectSampledAsEvaluated(sampler, linear);
}

} // namespace
} // namespace Quarx::Math
