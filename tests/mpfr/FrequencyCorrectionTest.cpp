// The frequency counter's calibration against exact rational arithmetic: a reading F corrected
// for a counter P ppm high is F / (1 + P/10^6) exactly, rounded once to the double the reading
// is stored in, P being the extended value the core reads the text of P as. The core rounds four
// times on the way (F read to extended, 10^6 + P, its quotient by 10^6, F by that) and then to
// double; each extended rounding is off by at most 2^-64 relatively, so the stored double is the
// correctly rounded one unless the exact value lies within a few 2^-64 of a tie between two
// doubles, and within half an ulp plus that everywhere. P = 0 changes no bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "MpfrValue.h"
#include "calc/CrystalReading.h"
#include "calc/Errors.h"
#include "calc/FrequencyCorrection.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace ldfo::reference {
namespace {

// The exact value of a decimal text "[-]digits[.digits][e[-]digits]".
class Rational {
 public:
  explicit Rational(const std::string& text) {
    mpq_init(q_);
    mpz_t digits, scale;
    mpz_init(digits);
    mpz_init_set_ui(scale, 1);
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) ++i;
    long fraction = -1, exponent = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '.') {
        fraction = 0;
      } else if (c == 'e' || c == 'E') {
        exponent = std::stol(text.substr(i + 1));
        break;
      } else {
        mpz_mul_ui(digits, digits, 10);
        mpz_add_ui(digits, digits, static_cast<unsigned long>(c - '0'));
        if (fraction >= 0) ++fraction;
      }
    }
    const long power = exponent - (fraction > 0 ? fraction : 0);
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(std::labs(power)));
    if (power >= 0) {
      mpz_mul(mpq_numref(q_), digits, scale);
    } else {
      mpz_set(mpq_numref(q_), digits);
      mpz_set(mpq_denref(q_), scale);
    }
    mpq_canonicalize(q_);
    if (negative) mpq_neg(q_, q_);
    mpz_clear(digits);
    mpz_clear(scale);
  }
  ~Rational() { mpq_clear(q_); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
  mpq_ptr get() { return q_; }

 private:
  mpq_t q_;
};

// F / (1 + P / 10^6), exactly, for the decimal F and the extended P.
void Corrected(mpq_ptr out, const std::string& reading, Extended ppm) {
  Rational f(reading), p("0"), million("1000000"), one("1");
  MpfrValue exactPpm(64);
  SetFromExtended(exactPpm.get(), ppm);
  mpfr_get_q(p.get(), exactPpm.get());
  mpq_t divisor;
  mpq_init(divisor);
  mpq_div(divisor, p.get(), million.get());
  mpq_add(divisor, divisor, one.get());
  mpq_div(out, f.get(), divisor);
  mpq_clear(divisor);
}

// |stored - exact| in ulps of the double.
double UlpError(double stored, mpq_srcptr exact) {
  MpfrValue difference(256), value(256);
  mpfr_set_q(value.get(), exact, MPFR_RNDN);  // 256 bits: far below anything measured here
  mpfr_set_d(difference.get(), stored, MPFR_RNDN);
  mpfr_sub(difference.get(), difference.get(), value.get(), MPFR_RNDN);
  mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
  int e = 0;
  std::frexp(stored, &e);
  mpfr_mul_2si(difference.get(), difference.get(), 53 - e, MPFR_RNDN);  // ulp = 2^(e-53)
  return mpfr_get_d(difference.get(), MPFR_RNDN);
}

double RoundedToDouble(mpq_srcptr exact) {
  MpfrValue v(53);
  mpfr_set_q(v.get(), exact, MPFR_RNDN);
  return mpfr_get_d(v.get(), MPFR_RNDN);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class CorrectionTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFloatUnit();
    SetDecimalSeparator(U'.');
  }

  static double StoredReading(const std::string& reading, const FrequencyCorrection* c) {
    CrystalInputTexts texts;
    texts[4] = reading;
    return ReadCrystalInputs(texts, {}, c).F1;
  }
};

struct CorrectionCase {
  const char* reading;
  const char* ppm;
};

class ExactCorrection : public CorrectionTest,
                        public testing::WithParamInterface<CorrectionCase> {};

TEST_P(ExactCorrection, IsTheExactQuotientRoundedOnce) {
  const Extended ppm = NumberFromText(GetParam().ppm);
  const auto correction = FrequencyCorrection::FromPpm(ppm);
  ASSERT_TRUE(correction.has_value());
  const double stored = StoredReading(GetParam().reading, &*correction);
  mpq_t exact;
  mpq_init(exact);
  Corrected(exact, GetParam().reading, ppm);
  // Four extended roundings of at most 2^-64 each come to less than 2^-60 relatively, which is
  // at most 2^-7 of a double's ulp.
  const double error = UlpError(stored, exact);
  EXPECT_LE(error, 0.5 + 1.0 / 128) << GetParam().reading << " / (1 + " << GetParam().ppm << "e-6)";
  const double nearest = RoundedToDouble(exact);
  if (UlpError(nearest, exact) < 0.5 - 1.0 / 128) {
    EXPECT_TRUE(SameBits(stored, nearest)) << stored << " against " << nearest;
  }
  mpq_clear(exact);
}

// Readings of the crystals people measure (HF crystals in kHz, a 32 kHz watch crystal, a
// colour-burst crystal) and the ends of the double's normal range; corrections from a thousandth
// of a ppm to nearly -10^6.
INSTANTIATE_TEST_SUITE_P(Readings, ExactCorrection, testing::ValuesIn([] {
                           std::vector<CorrectionCase> cases;
                           for (const char* reading :
                                {"8862.729", "8867.343", "1843.105", "20009.725", "32.768",
                                 "3579.545", "0.001", "1e290", "3e-300", "-4000.215"}) {
                             for (const char* ppm : {"1", "-1", "2.5", "-37.25", "0.001", "1000",
                                                     "123456.789", "-999999", "-999999.999"}) {
                               cases.push_back({reading, ppm});
                             }
                           }
                           return cases;
                         }()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// P = 0: the divisor is 1 exactly, and every reading is stored as the window stores it, bit
// for bit, errors included.
class ZeroCorrection : public CorrectionTest, public testing::WithParamInterface<const char*> {};

TEST_P(ZeroCorrection, ChangesNoBit) {
  const auto zero = FrequencyCorrection::FromPpm(NumberFromText("0"));
  ASSERT_TRUE(zero.has_value());
  auto outcome = [&](const FrequencyCorrection* c) {
    try {
      const double d = StoredReading(GetParam(), c);
      std::uint64_t bits;
      std::memcpy(&bits, &d, sizeof bits);
      return std::to_string(bits);
    } catch (const Exception& e) {
      ResetFloatUnit();
      return std::string(e.ClassName());
    }
  };
  EXPECT_EQ(outcome(&*zero), outcome(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Texts, ZeroCorrection,
                         testing::Values("8862.729", "0", "-0", "1E400", "1E-400", "1e-4940",
                                         "4.9406564584124654E-324", "2.2250738585072011e-308",
                                         "1.7976931348623157e308", "1.7976931348623158e308", "0.1",
                                         "-123456789.123456789", "x"));

// A quotient beyond the double range overflows at the store, as a reading of 1E400 does.
TEST_F(CorrectionTest, QuotientBeyondTheDoubleRangeOverflows) {
  const auto correction = FrequencyCorrection::FromPpm(NumberFromText("-999999.999"));
  ASSERT_TRUE(correction.has_value());
  EXPECT_THROW(StoredReading("1e300", &*correction), EOverflow);
  ResetFloatUnit();
}

TEST_F(CorrectionTest, NoDivisorAtOrBelowZero) {
  for (const char* ppm : {"-1000000", "-1e7", "-1e4000"}) {
    EXPECT_FALSE(FrequencyCorrection::FromPpm(NumberFromText(ppm)).has_value()) << ppm;
  }
  EXPECT_TRUE(FrequencyCorrection::FromPpm(NumberFromText("-999999.99")).has_value());
}

}  // namespace
}  // namespace ldfo::reference
