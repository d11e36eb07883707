/*
 * Calls the library's numeric functions directly, many at their edges, then turns to the objects
 * that wrap them. Those are made by class id or through Recreate and have to evaluate as expected
 * of the shared instances. ExpectRecreated does this for a whole list of functions given as
 * template arguments.
 */
#include "math/LibraryFunctions.h"
#include "tests/math/Persistence.h"

#include <cmath>

namespace Quarx::Math {
namespace {

using namespace FunctionsLibrary;

TEST(FunctionsLibrary, NormalisedCurvesFollowTheirBaseAndInvertEachOther) {
    const struct {
        double (*exp)(double);
        double (*log)(double);
        double k;
    } pairs[] = {
        {NormExp, NormLog, 1}, {NormExp1, NormLog1, 10}, {NormExp2, NormLog2, 100}, {NormExp3, NormLog3, 1000}};
    for (const auto& [exp, log, k] : pairs) {
        for (const double x : {0.0, 0.3, 1.0}) {
            // For k = 10 and x = 1 this is (11 - 1) / 10 = 1; each k maps 0 to 0 and 1 to 1.
            EXPECT_NEAR(exp(x), (std::pow(1 + k, x) - 1) / k, 1e-14) << k;
            EXPECT_NEAR(log(exp(x)), x, 1e-14) << k;
        }
    }
}

TEST(FunctionsLibrary, WholeNumberFunctionsAreDefinedEverywhere) {
    // Halves round away from zero. Modulo cuts both operands to whole numbers and keeps the sign
    // of the first: -7 % 3 = -1. The large cases have operands or a quotient beyond a 32-bit int.
    const struct {
        double result, expected;
    } cases[] = {{Round(2.5), 3},
                 {Round(-2.5), -3},
                 {Round(-0.4999), 0},
                 {Round(0), 0},
                 {Round(1e10 + 0.6), 1e10 + 1},
                 {Modulo(7.9, 3.2), 1},
                 {Modulo(-7.9, 3.2), -1},
                 {Modulo(-6, 3), 0},
                 {Modulo(5, 0.5), 0},
                 {Modulo(-2147483648.0, -1), 0},
                 {Modulo(1e10 + 1, 10), 1}};
    for (const auto& [result, expected] : cases) {
        EXPECT_EQ(result, expected);
        // 0 equals -0 in the check above, so the sign is compared separately: Round(-0.4999) must
        // give plain 0.
        EXPECT_EQ(std::signbit(result), std::signbit(expected)) << expected;
    }
    EXPECT_TRUE(std::isnan(Round(NAN)));
}

TEST(FunctionsLibrary, ConvertsLevelsLengthsAndRanges) {
    EXPECT_EQ(TodB(10), 20);
    EXPECT_EQ(TodB(0), -INFINITY);
    EXPECT_NEAR(FromdB(-6), 0.501, 1e-3);
    EXPECT_EQ(Module(3, 4), 5);
    EXPECT_EQ(Distance(-1, 2), 3);
    EXPECT_EQ(Normalize(7, 2, 12), 0.5);
    // An empty range is not divided by: the result is 5 - 3 = 2.
    EXPECT_EQ(Normalize(5, 3, 3), 2);
    EXPECT_EQ(Denormalize(0.25, 2, 10), 4);
}

TEST(LibraryFunctions, AreCreatedByClassIdBehindTheirOwnInterfaceOnly) {
    const char* squareRootId = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
    EXPECT_STREQ(TFunction<&SquareRoot>::GetInstance().GetTypeId(), squareRootId);
    EXPECT_EQ(Runtime::CreateObject<IFunction>(squareRootId)->Evaluate(9), 3);
    // The id is registered, but its class takes one argument, so asking for a binary function
    // gives null.
    EXPECT_FALSE(Runtime::CreateObject<IBinaryFunction>(squareRootId));
    EXPECT_EQ(Recreate<IBinaryFunction>(TBinaryFunction<&Y>::GetInstance())->Evaluate(1, 2), 2);
}

template <double (*... F)(double)>
void ExpectRecreated() {
    for (const IFunction* function : {&TFunction<F>::GetInstance()...}) {
        const auto copy = Recreate<IFunction>(*function);
        ASSERT_TRUE(copy) << function->GetTypeId();
        EXPECT_EQ(copy->Evaluate(0.3), function->Evaluate(0.3)) << function->GetTypeId();
    }
}

TEST(LibraryFunctions, ThoseThatNoFormulaReachesSurviveXmlToo) {
    ExpectRecreated<Square, NormExp, NormLog, NormExp1, NormLog1, NormExp2, NormLog2, NormExp3, NormLog3, TodB,
                    FromdB>();
    EXPECT_EQ(Recreate<IBinaryFunction>(TBinaryFunction<&Module>::GetInstance())->Evaluate(3, 4), 5);
    EXPECT_EQ(Recreate<IBinaryFunction>(TBinaryFunction<&Distance>::GetInstance())->Evaluate(3, 7), 4);
}

} // namespace
} // namespace Quarx::Math
