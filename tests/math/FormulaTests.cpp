/*
 * Checks the formula parser and the objects built from its result: precedence, refusals, limits,
 * scopes, variables and parameters that are set later. Evaluate turns a text into a number, or
 * into nullopt when the text is refused, so a table can hold just text and value. Random texts
 * come from generators with fixed seeds and repeat from run to run. EveryOperation and
 * ExpectValueSurvivesCloneAndXml work as a pair: one writes a formula, the other holds the same
 * sum computed in C++.
 */
#include "foundation/serialization/AttributeValues.h"
#include "math/LibraryFunctions.h"
#include "math/formula/Formula.h"
#include "math/formula/FormulaTree.h"
#include "math/formula/ParametrizedFunction.h"
#include "tests/math/Persistence.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/locale/CommaLocale.h"

#include <cmath>
#include <numbers>
#include <random>
#include <set>

namespace Quarx::Math {
namespace {

std::optional<double> Evaluate(const std::string& formula) {
    const std::unique_ptr<IConstant> constant(CreateConstantFromFormula(formula.c_str()));
    return constant ? std::optional(constant->GetValue()) : std::nullopt;
}

std::string Repeat(std::string_view piece, int count) {
    std::string text;
    while (count-- > 0)
        text += piece;
    return text;
}

TEST(Formula, OperatorsBindAndAssociateAsDocumented) {
    // Unary minus binds before the power, so -2^2 = (-2)^2 = 4, and powers group from the left, so
    // 2^3^2 = 8^2 = 64. Comparisons chain on their 0 or 1: 3 > 2 > 1 is 1 > 1 = 0. Remainders use
    // whole parts: 7.9 % 3.2 = 7 % 3 = 1, and a divisor of 0.5 becomes 0, which gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"2 + 3 * 4", 14},
                 {"(2+3)*4", 20},
                 {"10 - 4 - 3", 3},
                 {"8 / 4 / 2", 1},
                 {"-2^2", 4},
                 {"2^3^2", 64},
                 {"2^-1", .5},
                 {"2 * 3^2", 18},
                 {"-(-.5)", .5},
                 {"7.9 % 3.2", 1},
                 {"5 % 0.5", 0},
                 {"1/0", INFINITY},
                 {"true + true + false", 2},
                 {"not 5", 0},
                 {"!0 and 0", 0},
                 {"1 or 1 and 0", 1},
                 {"0||2&&-3", 1},
                 {"3 > 2 > 1", 0},
                 {"1 < 2 = 1", 1},
                 {"2 == 1 + 1", 1},
                 {"1<>1", 0},
                 {"1!=2", 1},
                 {"2<=2", 1},
                 {"2<2", 0},
                 {"2>=2", 1},
                 {"2>2", 0},
                 {"sqrt(-4)", 0},
                 {"\tpi\r\n", std::numbers::pi},
                 {"2 + @3 @", 5}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Evaluate(text), value) << text;
}

TEST(Formula, RejectsBadSyntaxAndUnknownNames) {
    // Names are matched with their case, so PI and EXP are unknown; a function name without
    // arguments is a parameter, which a plain constant cannot have; strings and dates parse but
    // offer no number.
    for (const char* text :
         {"",         " ",       "1 2",        "2 @ 3",     "12.",     "1.5.2",        "1e5",
          "--1",      "+1",      "not -1",     "not",       "(1",      "(1))",         "1 => 2",
          "min(1,)",  "min(,1)", "x",          "PI",        "exp",     "EXP(1)",       "exp()",
          "exp(1,2)", "max(1)",  "min(1,2,3)", "if(1,2,3)", "1 + 'a'", "#2014-01-01#", "sin(1) + cos(x)"})
        EXPECT_FALSE(Evaluate(text)) << text;
    EXPECT_EQ(CreateConstantFromFormula(nullptr), nullptr);
}

TEST(Formula, TokensTakeTheLongestMatch) {
    using enum FormulaNodeKind;
    const struct {
        const char* text;
        FormulaNodeKind kind;
    } cases[] = {{"order", Parameter}, {"true.x", Parameter}, {"TRUE", Parameter}, {"$dsp.gain_1", Parameter},
                 {"true", Boolean},    {"f()", Identifier},   {".5", Float},       {R"('it\'s \u00e9')", String},
                 {"#1\n2#", DateTime}};
    // The kind of the root shows how far the match ran: "order" is one name, not the operator "or"
    // followed by "der".
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(ParseFormula(text).value().kind, kind) << text;
    for (const char* text : {"'open", "'a\tb'", "#open"})
        EXPECT_FALSE(ParseFormula(text)) << text;
}

TEST(Formula, IsRefusedBeyondItsLimitsAndWorksUpToThem) {
    const auto nested = [](int depth) { return Repeat("abs(", depth) + "1" + Repeat(")", depth); };
    EXPECT_EQ(Evaluate(nested(kMaxFormulaParentheses)), 1);
    // Each +1 puts the sum so far one level deeper: with a limit of 3, 1+1+1 has two operators and
    // gives 3.
    EXPECT_EQ(Evaluate("1" + Repeat("+1", kMaxFormulaDepth - 1)), kMaxFormulaDepth);
    for (const std::string& text : {nested(10000), Repeat("(", 60000), Repeat("(()", 20000), Repeat("(+)", 20000),
                                    "1" + Repeat("+1", 30000), "1" + Repeat("*1", 5000000), Repeat("@", 200)})
        EXPECT_FALSE(Evaluate(text)) << text.substr(0, 20);
}

TEST(Formula, RandomTextNeitherCrashesNorLeaks) {
    const char* pieces[] = {"(", ")", ",",  "-",    "+", "!", "x",  "1",    ".", "'",
                            "#", "@", "f(", "min(", "&", " ", "\\", "\xe9", "="};
    // The fixed seed and the plain modulo give the same texts with every standard library, which
    // the standard distributions do not promise.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        for (auto length = random() % 9; length > 0; --length)
            text += pieces[random() % std::size(pieces)];
        if (const std::unique_ptr<TIParametrizedFunction<IConstant>> formula{
                CreateParametrizedConstantFromFormula(text.c_str())}) {
            // The value is dropped; evaluating with unset parameters is itself the check.
            formula->GetFunction()->GetValue();
            ++accepted;
        }
    }
    EXPECT_GT(accepted, 20);
}

TEST(Formula, ParsesInAScopeAsAloneAcrossErrorsAndManyFormulas) {
    const char* pieces[] = {"(", ")", ",", "-", "+", "!", "x", "1", "2.5", " ", "min(", "'a'", "#", "@", "and"};
    std::mt19937 random(2);
    std::vector<std::string> texts = {"2 + 3 * 4", "(1", "2^3^2"};
    while (texts.size() < 400) {
        texts.push_back(std::to_string(texts.size()) + " - 2 * (pi + 1)");
        std::string& text = texts.emplace_back();
        for (auto length = random() % 7 + 1; length > 0; --length)
            text += pieces[random() % std::size(pieces)];
    }
    // These reference results have to be taken before the first scope opens.
    std::vector<std::optional<double>> alone;
    for (const std::string& text : texts)
        alone.push_back(Evaluate(text));
    const auto parsed = std::ranges::count_if(alone, [](const auto& value) { return value.has_value(); });
    // Both outcomes must be well represented, as the loop below checks that an error leaves
    // nothing behind for the next formula.
    ASSERT_GT(parsed, 20);
    ASSERT_LT(parsed, std::ssize(texts) - 20);

    const CFormulaParsingScope outer;
    {
        const CFormulaParsingScope inner;
        EXPECT_EQ(CFormulaParsingScope::GetCurrent(), &inner);
        for (size_t index = 0; index < texts.size(); ++index)
            EXPECT_EQ(Evaluate(texts[index]), alone[index]) << texts[index];
    }
    EXPECT_EQ(CFormulaParsingScope::GetCurrent(), &outer);
    EXPECT_EQ(Evaluate("2 + 3 * 4"), 14);
}

TEST(Formula, AnInnerScopeParsesWithTheRecognizersOfTheOutermost) {
    const auto allocationsOf = [](const auto& parse) {
        const Testing::CAllocationCounter counter;
        parse();
        return counter.Count();
    };
    const CFormulaParsingScope outer;
    // The first parse is not counted, as it may build what the scope then keeps; the second gives
    // the number to match. An inner scope with recognizers of its own would allocate more.
    EXPECT_EQ(Evaluate("1 + 2"), 3);
    const size_t again = allocationsOf([] { Evaluate("1 + 2"); });
    const size_t inner = allocationsOf([] {
        const CFormulaParsingScope inner;
        Evaluate("1 + 2");
    });
    EXPECT_EQ(inner, again);
}

TEST(Formula, VariablesAreBoundByNameAndPiComesFirst) {
    using Curve = std::unique_ptr<IFunction>;
    using Surface = std::unique_ptr<IBinaryFunction>;
    EXPECT_EQ(Curve(CreateFunctionFromFormula("t * t", "t"))->Evaluate(3), 9);
    // The constant wins over a variable of the same name, so the argument 3 is ignored.
    EXPECT_EQ(Curve(CreateFunctionFromFormula("pi", "pi"))->Evaluate(3), std::numbers::pi);
    EXPECT_FALSE(Curve(CreateFunctionFromFormula("x", nullptr)));
    // The first name takes the first argument: y = 5 and x = 2, so x - y = -3. With equal names
    // the first one wins.
    EXPECT_EQ(Surface(CreateBinaryFunctionFromFormula("x - y", "y", "x"))->Evaluate(5, 2), -3);
    EXPECT_EQ(Surface(CreateBinaryFunctionFromFormula("a", "a", "a"))->Evaluate(5, 2), 5);
}

std::string EveryOperation(const std::string& x) {
    std::string text =
        "(exp(X) + 2*log(X) - cosh(X)/3 + sinh(X)^2 + 5*tanh(X) + sqrt(X) + 7*cos(X))"
        " + (11*sin(X) + tan(X) + floor(X)*13 + ceil(X)*17 + round(X)*19 + abs(-X) + min(X,1)*23 + max(X,pi))"
        " + ((X or 0) + 2*(X and 0) + 4*(X = 1) + 8*(X != 1) + 16*(X < 2) + 32*(X <= 1) + 64*(X > 1)"
        " + 128*(X >= 2) + 256*(not X) + (X*10) % 7)";
    // The search restarts at the beginning, so the inserted text must not contain a capital X, or
    // the loop would never end.
    for (std::size_t position; (position = text.find('X')) != text.npos;)
        text.replace(position, 1, x);
    return text;
}

template <class Interface, class Evaluation>
void ExpectValueSurvivesCloneAndXml(Interface* built, Evaluation evaluate) {
    using namespace std;
    constexpr double x = 1.75;
    // At 1.75 floor gives 1, ceil and round 2, min 1 and max pi. The last bracket adds the weights
    // of the conditions that hold, 1 + 8 + 16 + 64, and 17.5 % 7 = 17 % 7 = 3.
    const double expected = exp(x) + 2 * log(x) - cosh(x) / 3 + sinh(x) * sinh(x) + 5 * tanh(x) + sqrt(x) + 7 * cos(x) +
                            11 * sin(x) + tan(x) + 13 + 2 * 17 + 2 * 19 + x + 23 + numbers::pi + (1 + 8 + 16 + 64 + 3);
    unique_ptr<Interface> original(built);
    ASSERT_TRUE(original);
    const double value = evaluate(*original);
    // The C++ sum groups its terms differently, hence the tolerance; the clone and the copy repeat
    // the same steps and must agree exactly.
    EXPECT_NEAR(value, expected, 1e-12);

    const unique_ptr<Interface> clone(original->Clone());
    // Destroying the original first exposes a clone that still points into it.
    original.reset();
    const auto recreated = Recreate<Interface>(*clone);
    ASSERT_TRUE(recreated);
    EXPECT_EQ(evaluate(*clone), value);
    EXPECT_EQ(evaluate(*recreated), value);
}

TEST(Formula, EveryOperationSurvivesCloningAndXml) {
    ExpectValueSurvivesCloneAndXml(CreateConstantFromFormula(EveryOperation("1.75").c_str()),
                                   [](auto& f) { return f.GetValue(); });
    ExpectValueSurvivesCloneAndXml(CreateFunctionFromFormula(EveryOperation("x").c_str(), "x"),
                                   [](auto& f) { return f.Evaluate(1.75); });
    // 2 - 0.25 is exactly 1.75, and the brackets keep X*10 from turning into x-y*10.
    ExpectValueSurvivesCloneAndXml(CreateBinaryFunctionFromFormula(EveryOperation("(x-y)").c_str(), "x", "y"),
                                   [](auto& f) { return f.Evaluate(2, 0.25); });
}

TEST(Formula, NumbersAndTheirXmlIgnoreADecimalCommaLocale) {
    const auto build = [] { return std::unique_ptr<IConstant>(CreateConstantFromFormula("1.5 * .25")); };
    const std::string classicXml = ToXml(*build());

    const Testing::CCommaLocale locale;
    // If the comma were not in force here, the checks below would prove nothing.
    ASSERT_EQ(std::to_string(0.5), "0,500000");
    EXPECT_EQ(build()->GetValue(), 0.375);
    EXPECT_EQ(ToXml(*build()), classicXml);
    EXPECT_EQ(Recreate<IConstant>(*build())->GetValue(), 0.375);

    double number = 0;
    EXPECT_TRUE(Core::CCharString("2.25").ToDouble(number));
    EXPECT_EQ(number, 2.25);
    const Containers::CNamedAttributes attributes{{"ratio", "0.75"}};
    EXPECT_EQ(Containers::GetDoubleAttribute(attributes, "ratio", 0), 0.75);
    EXPECT_EQ(Containers::GetFloatAttribute(attributes, "ratio", 0), 0.75F);
}

using Names = std::multiset<std::string>;

Names List(std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator) {
    // A multiset ignores the order but keeps repeats, so a name listed twice would show.
    Names names;
    for (iterator->First(); !iterator->IsEnd(); iterator->Next())
        names.insert(iterator->GetValue());
    return names;
}

TEST(Formula, ParametersAreListedOnceByKind) {
    // The kind follows from the use: f alone is a value, f(x) a function of one argument, and exp
    // with two arguments or min with one is a parameter, not the library function. Bound x and y
    // and the constant pi are not listed.
    const std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> formula(CreateParametrizedBinaryFunctionFromFormula(
        "dsp.gain * f + f(x) * exp + exp(pi) + g(f(y), dsp.gain) + exp(1, 2) + min(1, min(2))", "x", "y"));
    EXPECT_EQ(List(formula->GetParameters()), (Names{"dsp.gain", "f", "exp"}));
    EXPECT_EQ(List(formula->GetFunctionParameters()), (Names{"f", "min"}));
    EXPECT_EQ(List(formula->GetBinaryFunctionParameters()), (Names{"g", "exp"}));
    for (const char* text : {"a + 'a'", "f(a, b, c)", "f(g())", ""})
        EXPECT_EQ(CreateParametrizedConstantFromFormula(text), nullptr) << text;
}

TEST(Formula, EachSetterChangesEveryOccurrence) {
    using namespace FunctionsLibrary;
    const std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        CreateParametrizedFunctionFromFormula("a * a + f(f(x)) + g(g(x, 1), 4)", "x"));
    const IFunction& curve = *formula->GetFunction();
    // Unset, a is 0, f returns its argument and g the mean of its two: g(3, 1) = 2, then g(2, 4) =
    // 3.
    EXPECT_EQ(curve.Evaluate(3), 0 + 3 + 3);

    EXPECT_TRUE(formula->SetParameter("a", 5));
    EXPECT_TRUE(formula->SetFunctionParameter("f", TFunction<&Negate>::GetInstance()));
    EXPECT_TRUE(formula->SetFunctionParameter("f", TFunction<&Square>::GetInstance()));
    EXPECT_TRUE(formula->SetBinaryFunctionParameter("g", TBinaryFunction<&Difference>::GetInstance()));
    // The last f set counts, and the setters act on the function already handed out: 5 * 5, then 3
    // squared twice, then (3 - 1) - 4.
    EXPECT_EQ(curve.Evaluate(3), 25 + 81 - 2);

    // A name is known only under the kind it was used as: f takes one argument and g two.
    EXPECT_FALSE(formula->SetParameter("f", 1));
    EXPECT_FALSE(formula->SetParameter(nullptr, 1));
    EXPECT_FALSE(formula->SetFunctionParameter("g", curve));
    EXPECT_EQ(Recreate<IFunction>(curve)->Evaluate(3), 25 + 81 - 2);
}

} // namespace
} // namespace Quarx::Math
