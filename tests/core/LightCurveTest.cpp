// The light curve without a window: reading the estimates of one star
// (with the archives on request), the point kinds and bands, the axis
// ranges and ticks, zooming and panning, the marks, the point under the
// pointer and the Moon's phase along the time axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <wx/filename.h>

#include "DbFixtures.h"
#include "astro/AstroTime.h"
#include "config/Settings.h"
#include "curve/CurveView.h"
#include "curve/LightCurve.h"

using namespace pelk;
using namespace pelk_test;

namespace {

// Builds an estimate with Obs and then fills the colour field, which decides the point's band. An
// empty colour is the visual band.
TObs_data Banded(const char* star, double jd, const char* magnitude, const char* colour) {
  TObs_data o = Obs(star, jd, magnitude);
  CopyField(o.colour, sizeof o.colour, colour);
  return o;
}

// A view of 1000 x 500 pixels at (50, 20) over JD 1000-2000 and
// magnitudes 5 (top) to 15 (bottom): a day is a pixel, a magnitude fifty.
CurveView View() {
  CurveView view;
  // Judging by the conversions tested below, the rectangle is left, top, width and height. X runs
  // from 50 to 1050 and Y from 20 to 520.
  view.SetPlot({50, 20, 1000, 500});
  CurveRange range;
  range.jd0 = 1000;
  range.jd1 = 2000;
  range.top = 5;
  range.bottom = 15;
  view.SetRange(range);
  return view;
}

// Turns the tick labels into std::string so they can be compared with vectors of literals. Setting
// second picks label2, the date or time line drawn under a time tick.
std::vector<std::string> Labels(const std::vector<CurveTick>& ticks, bool second = false) {
  std::vector<std::string> out;
  for (const CurveTick& t : ticks) out.push_back((second ? t.label2 : t.label).ToStdString());
  return out;
}

}  // namespace

// ReadCurveMagnitude says whether a stored field is readable and, if it is, gives its value and
// kind. A leading "<" makes the point CURVE_FAINTER even when ":" follows, and a trailing ":" on
// its own makes it CURVE_UNCERTAIN. A value of 30 or more is unreadable.
TEST(LightCurve, StoredMagnitudesAsValuesAndKinds) {
  struct Case {
    const char* stored;
    bool readable;
    double value;
    CurvePointKind kind;
    const char* why;
  } const cases[] = {
      {"  9.8 ", true, 9.8, CURVE_ORDINARY, "an ordinary estimate"},
      {" 11.25:", true, 11.25, CURVE_UNCERTAIN, "hundredths, uncertain"},
      {"<12.5 ", true, 12.5, CURVE_FAINTER, "fainter than: drawn at its limit"},
      {"<12.5:", true, 12.5, CURVE_FAINTER, "fainter than and uncertain is still a limit"},
      {"  0.0 ", true, 0.0, CURVE_ORDINARY, "the brightest a magnitude can be"},
      {" 30.0 ", false, 0, CURVE_ORDINARY, "30 is out of range"},
      {"", false, 0, CURVE_ORDINARY, "empty"},
      {" 1x.5 ", false, 0, CURVE_ORDINARY, "damaged digits"},
      {"  .  ", false, 0, CURVE_ORDINARY, "a point without digits"},
      {" 1.2.3", false, 0, CURVE_ORDINARY, "two points"},
      {"<", false, 0, CURVE_ORDINARY, "only the flag"},
  };
  for (const Case& c : cases) {
    // These sentinels are never checked for refused rows; only the return value is.
    double value = -1;
    CurvePointKind kind = CURVE_KIND_COUNT;
    EXPECT_EQ(ReadCurveMagnitude(c.stored, strlen(c.stored), &value, &kind), c.readable) << c.why;
    if (!c.readable) continue;
    EXPECT_NEAR(value, c.value, 1e-9) << c.why;
    EXPECT_EQ(kind, c.kind) << c.why;
  }
  // A field with no terminator is read within its size only.
  const char full[8] = {' ', '1', '2', '.', '3', '4', ':', '9'};
  double value = 0;
  CurvePointKind kind;
  // All eight bytes count, so the '9' after ':' makes the field unreadable.
  EXPECT_FALSE(ReadCurveMagnitude(full, sizeof full, &value, &kind));
  // With a size of 7 the field ends at ':', and it reads as 12.34.
  EXPECT_TRUE(ReadCurveMagnitude(full, 7, &value, &kind));
  EXPECT_NEAR(value, 12.34, 1e-9);
}

// CurveBandOf maps a colour field to a band index. Empty means CURVE_VISUAL, a name is matched
// after trimming blanks, and anything not in the list is CURVE_OTHER_BAND. CurveBandName gives "?"
// for an index out of range.
TEST(LightCurve, BandsOfTheColourListEachWithItsOwnColour) {
  EXPECT_EQ(CurveBandOf("", 8), CURVE_VISUAL);
  EXPECT_EQ(CurveBandOf("V", 8), 4);
  EXPECT_EQ(CurveBandOf("Rc ", 8), 5);  // blanks around a colour do not make it another
  EXPECT_EQ(CurveBandOf("CV", 8), 16);
  EXPECT_EQ(CurveBandOf("v", 8), CURVE_OTHER_BAND);  // bands are case-sensitive: v is not V
  EXPECT_EQ(CurveBandOf("Hα", 8), CURVE_OTHER_BAND);
  EXPECT_STREQ(CurveBandName(5), "Rc");
  EXPECT_STREQ(CurveBandName(99), "?");
  // Every pair of bands is compared, so a new band whose colour repeats an existing one fails
  // here.
  for (int a = 0; a < CURVE_BAND_COUNT; ++a)
    for (int b = a + 1; b < CURVE_BAND_COUNT; ++b) {
      const CurveRgb x = CurveBandColour(a), y = CurveBandColour(b);
      EXPECT_FALSE(x.r == y.r && x.g == y.g && x.b == y.b) << CurveBandName(a) << " and " << CurveBandName(b);
    }
}

// Rows count for the star only when the name matches after blanks are trimmed and case is ignored.
// That is why "ss cyg " is taken while "SS CYG" and "SS CYGX" stay distinct stars. Add returns the
// number of points added, and a damaged magnitude is counted only by Unreadable.
TEST(LightCurve, GathersTheStarsEstimatesInJdOrder) {
  DbTestSetup setup;
  wxDbObs db;
  ASSERT_EQ(db.Open(false, 0), 0);
  for (TObs_data o : {Banded("SS CYG", 2452003.5, " 11.8 ", ""), Banded("R LEO", 2452001.5, "  6.1 ", ""),
                      Banded("SS CYG", 2452001.5, "  8.4:", "V"), Banded("ss cyg ", 2452002.5, "<12.0 ", ""),
                      Banded("SS CYGX", 2452002.7, " 11.0 ", ""), Banded("SS CYG", 2452002.9, " 1z.0 ", "")})
    ASSERT_GT(db.Insert(&o), 0);
  CurveData data(" SS CYG");
  EXPECT_EQ(data.Add(db, true), 3);  // neither R LEO, nor SS CYGX, nor the damaged magnitude
  // Finish runs after the Add calls and before anything is read back. The rows were inserted out
  // of JD order and come out sorted.
  data.Finish();
  ASSERT_EQ(data.Points().size(), 3u);
  EXPECT_EQ(data.Unreadable(), 1);
  const std::vector<CurvePoint>& p = data.Points();
  EXPECT_EQ(p[0].jd, 2452001.5);
  EXPECT_EQ(p[0].kind, CURVE_UNCERTAIN);
  // The "V" estimate is band 4, which is also counted in BandCounts below.
  EXPECT_EQ(p[0].band, 4);
  EXPECT_EQ(p[1].kind, CURVE_FAINTER);
  EXPECT_EQ(p[2].kind, CURVE_ORDINARY);
  EXPECT_STREQ(data.Estimate(p[2].estimate).magnitude, " 11.8 ");
  EXPECT_TRUE(p[0].current);
  EXPECT_EQ(data.BandCounts()[CURVE_VISUAL], 2);
  EXPECT_EQ(data.BandCounts()[4], 1);
  double j0, j1, m0, m1;
  // The magnitude extent goes from the brightest value, 8.4, to the fainter limit, 12.0. The limit
  // is drawn at its value.
  ASSERT_TRUE(data.Extent(&j0, &j1, &m0, &m1));
  EXPECT_EQ(j0, 2452001.5);
  EXPECT_EQ(j1, 2452003.5);
  EXPECT_NEAR(m0, 8.4, 1e-6);
  EXPECT_NEAR(m1, 12.0, 1e-6);
  // AbandonChanges drops the inserts, so the fixture database is left as it was.
  db.AbandonChanges();
}

// With true as its fourth argument, GatherCurve also reads the files that sit beside the open one
// and share its base name. These are ABC.arch, or one ABC<year>.arch per year when yearly is set,
// plus ABC.obs when an archive is the open file. Each file holds one estimate, 100 days after the
// previous file's.
TEST(LightCurve, ArchivesTooReadsEveryOtherFileWithoutChangingIt) {
  struct Case {
    bool yearly;
    bool archiveOpen;  // the archive view: the open database is an archive
    const char* why;
  } const cases[] = {{false, false, "single archive beside the observations"},
                     {true, false, "yearly archives beside the observations"},
                     {false, true, "the archive open: the observation file is the other one"}};
  for (const Case& c : cases) {
    DbTestSetup setup;
    config->Write(settings::YearlyArchive.Key(), c.yearly ? "Yes" : "No");
    const wxString folder = wxString(TestDir());
    // The observation file: one estimate; the archives: one each.
    std::vector<std::string> names = {"ABC.obs"};
    if (c.yearly) {
      names.push_back("ABC2001.arch");
      names.push_back("ABC2002.arch");
    } else {
      names.push_back("ABC.arch");
    }
    // The pre-increment gives the files JDs of 2452000, 2452100 and, when yearly, 2452200.
    double jd = 2451900;
    for (const std::string& name : names) {
      wxDbObs file;
      // Each file is created, given version 2 and closed before GatherCurve runs, so its bytes can
      // be snapshotted first.
      file.Setup(folder + "/" + name, 0, 0, true);
      file.SetDefaultVersion(2);
      ASSERT_EQ(file.Open(), 0);
      TObs_data o = Obs("SS CYG", jd += 100, " 11.0 ");
      ASSERT_GT(file.Insert(&o), 0);
      ASSERT_EQ(file.Close(), 0);
    }
    std::vector<std::string> before;
    // These bytes are compared with the files after the open database is closed, which checks that
    // gathering wrote nothing to any file.
    for (const std::string& name : names) before.push_back(ReadFile(TestDir() + "/" + name));

    wxDbObs open;
    // When archiveOpen is set, the archive is the open database, and ABC.obs has to be found as
    // the other file.
    ASSERT_EQ(open.Open(c.archiveOpen, 0), 0);
    CurveData alone("SS CYG");
    // Without archives, only the open file's single estimate is read.
    GatherCurve(alone, open, false, folder, "ABC", c.yearly);
    EXPECT_EQ(alone.Points().size(), 1u) << c.why;
    CurveData all("SS CYG");
    std::vector<wxString> unreadable;
    GatherCurve(all, open, true, folder, "ABC", c.yearly, &unreadable);
    EXPECT_EQ(all.Points().size(), names.size()) << c.why;
    EXPECT_TRUE(unreadable.empty()) << c.why;
    int current = 0;
    for (const CurvePoint& p : all.Points()) current += p.current;
    EXPECT_EQ(current, 1) << c.why << ": only the open file's rows can be selected";
    for (size_t i = 1; i < all.Points().size(); ++i) EXPECT_LT(all.Points()[i - 1].jd, all.Points()[i].jd);
    open.Close();
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadFile(TestDir() + "/" + names[i]), before[i]) << names[i];
    // The files are removed so that the next case starts without them.
    for (const std::string& name : names) remove((TestDir() + "/" + name).c_str());
  }
}

// A directory named ABC.arch cannot be read as an archive. GatherCurve still keeps the open file's
// point, adds that path to unreadable and leaves the directory alone.
TEST(LightCurve, AnArchiveThatCannotBeReadIsReportedNotPassedOver) {
  DbTestSetup setup;
  const wxString folder = wxString(TestDir());
  // A folder stands where the single archive should be.
  ASSERT_TRUE(wxFileName::Mkdir(folder + "/ABC.arch"));
  wxDbObs open;
  ASSERT_EQ(open.Open(false, 0), 0);
  TObs_data o = Obs("SS CYG", 2452000, " 11.0 ");
  ASSERT_GT(open.Insert(&o), 0);
  CurveData data("SS CYG");
  std::vector<wxString> unreadable;
  GatherCurve(data, open, true, folder, "ABC", false, &unreadable);
  EXPECT_EQ(data.Points().size(), 1u);
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_TRUE(unreadable[0].EndsWith("ABC.arch")) << unreadable[0];
  EXPECT_TRUE(wxFileName::DirExists(folder + "/ABC.arch"));
  open.AbandonChanges();
}

TEST(LightCurve, FullRangeHasMarginsAndBrightOnTop) {
  DbTestSetup setup;
  wxDbObs db;
  ASSERT_EQ(db.Open(false, 0), 0);
  struct Case {
    std::vector<std::pair<double, const char*>> estimates;
    CurveRange expected;
    const char* why;
  } const cases[] = {
      {{{2452000, "  8.0 "}, {2452100, " 13.0 "}}, {2451997, 2452103, 7.6, 13.4}, "3% of 100 days, 8% of 5 mags"},
      {{{2452000, " 10.0 "}}, {2451999.5, 2452000.5, 9.7, 10.3}, "one estimate: the smallest margins"},
      {{}, {2452969.1, 2453000.9, 4.2, 15.8}, "no estimate: the last month, magnitudes 5 to 15, with margins"},
  };
  for (const Case& c : cases) {
    CurveData data("SS CYG");
    // Add accepts an in-memory wxMemDb as well as a wxDbObs.
    wxMemDb records(sizeof(TObs_data), 4, true);
    for (const auto& e : c.estimates) {
      TObs_data o = Obs("SS CYG", e.first, e.second);
      ASSERT_EQ(records.Insert(&o), 0);
    }
    data.Add(records, true);
    data.Finish();
    const CurveRange r = FullCurveRange(data, 2453000);
    EXPECT_NEAR(r.jd0, c.expected.jd0, 1e-6) << c.why;
    EXPECT_NEAR(r.jd1, c.expected.jd1, 1e-6) << c.why;
    EXPECT_NEAR(r.top, c.expected.top, 1e-6) << c.why;
    EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-6) << c.why;
    EXPECT_LT(r.top, r.bottom) << c.why << ": the bright end is on top";
  }
  db.AbandonChanges();
}

// NiceStep divides the span by maxTicks and rounds the quotient up to 1, 2 or 5 times a power of
// ten. For example, 10 over 4 is 2.5, which becomes 5, and 365 over 8 is about 45.6, which becomes
// 50. A maxTicks below 1 acts as 1, and a span that is zero, negative or NaN gives 1.
TEST(LightCurve, NiceStepsOfTheOneTwoFiveSeries) {
  struct Case {
    double span;
    int maxTicks;
    double step;
    const char* why;
  } const cases[] = {
      {10, 10, 1, "exactly ten parts"},
      {10, 4, 5, "2.5 rounds up to 5"},
      {7.3, 8, 1, "0.91 rounds up to 1"},
      {3, 10, 0.5, "0.3 rounds up to 0.5"},
      {1.2, 10, 0.2, "0.12 rounds up to 0.2"},
      {365, 8, 50, "a year in eight parts"},
      {3650, 8, 500, "ten years"},
      {40000, 8, 5000, "a century"},
      {0.3, 6, 0.05, "a night"},
      {2, 1, 2, "one part is the span"},
      {2, 0, 2, "no ticks asked: still one part"},
      {0, 5, 1, "no span"},
      {-3, 5, 1, "a reversed span"},
      {NAN, 5, 1, "not a number"},
  };
  // The tolerance is relative to the step, so the 0.05 step is checked as tightly as the 5000
  // step.
  for (const Case& c : cases) EXPECT_NEAR(NiceStep(c.span, c.maxTicks), c.step, c.step * 1e-9) << c.why;
}

// Ticks fall on multiples of the NiceStep step between top and bottom, and the step never goes
// below 0.1. Labels have no decimal for whole steps and one decimal for finer ones. For 7.6 to
// 13.4 with one tick, 5.8 rounds up to a step of 10, and only 10 lies inside.
TEST(LightCurve, MagnitudeTicks) {
  struct Case {
    double top, bottom;
    int maxTicks;
    std::vector<std::string> labels;
    const char* why;
  } const cases[] = {
      {7.6, 13.4, 6, {"8", "9", "10", "11", "12", "13"}, "whole magnitudes"},
      {7.6, 13.4, 3, {"8", "10", "12"}, "step 2"},
      {7.6, 13.4, 1, {"10"}, "step 10: only ten falls inside"},
      {9.95, 10.65, 4, {"10.0", "10.2", "10.4", "10.6"}, "tenths show one decimal"},
      {10.0, 10.05, 10, {"10.0"}, "never finer than a tenth"},
      {-0.6, 0.5, 4, {"-0.5", "0.0", "0.5"}, "zero without a sign"},
  };
  for (const Case& c : cases) EXPECT_EQ(Labels(MagnitudeTicks(c.top, c.bottom, c.maxTicks)), c.labels) << c.why;
}

TEST(LightCurve, TimeTicksWithTheirDates) {
  struct Case {
    double jd0, jd1;
    int maxTicks;
    std::vector<std::string> labels, dates;
    const char* why;
  } const cases[] = {
      {2452000.2, 2452003.1, 4, {"2452001", "2452002", "2452003"}, {"2001.04.01", "2001.04.02", "2001.04.03"},
       "days: the UT date of noon"},
      {2451900, 2452300, 4, {"2451900", "2452000", "2452100", "2452200", "2452300"},
       {"2000.12.21", "2001.03.31", "2001.07.09", "2001.10.17", "2002.01.25"}, "a Mira's year: steps of 100 days"},
      {2452000.1, 2452000.45, 4, {"2452000.1", "2452000.2", "2452000.3", "2452000.4"},
       {"14:24", "16:48", "19:12", "21:36"}, "one night: UT times under the tenths"},
      {2452000.49, 2452000.53, 2, {"2452000.50", "2452000.52"}, {"00:00", "00:29"}, "midnight UT begins a date; 28.8 minutes round up"},
  };
  for (const Case& c : cases) {
    const std::vector<CurveTick> ticks = TimeTicks(c.jd0, c.jd1, c.maxTicks);
    EXPECT_EQ(Labels(ticks), c.labels) << c.why;
    EXPECT_EQ(Labels(ticks, true), c.dates) << c.why;
  }
}

// Both axes are linear, and JdAt and MagAt invert X and Y. For example, X(1500) = 50 + (1500 -
// 1000) * 1000 / 1000 = 550, and Y(mag) = 20 + (mag - 5) * 50.
TEST(LightCurve, PixelsAndRangesBothWays) {
  const CurveView view = View();
  EXPECT_DOUBLE_EQ(view.X(1000), 50);
  EXPECT_DOUBLE_EQ(view.X(1500), 550);
  EXPECT_DOUBLE_EQ(view.Y(5), 20);    // bright at the top
  EXPECT_DOUBLE_EQ(view.Y(15), 520);  // faint at the bottom
  EXPECT_DOUBLE_EQ(view.JdAt(view.X(1234.5)), 1234.5);
  EXPECT_DOUBLE_EQ(view.MagAt(view.Y(11.3)), 11.3);
}

// ZoomAt divides both spans by the factor about the JD and magnitude under the pointer, so they
// stay on the same pixel. A factor of 2 leaves 500 days.
TEST(LightCurve, ZoomKeepsThePointUnderThePointer) {
  struct Case {
    double x, y, factor;
    const char* why;
  } const cases[] = {{550, 270, 2, "in about the middle"},
                     {60, 500, 1.25, "in near a corner"},
                     {300, 100, 0.5, "out"}};
  for (const Case& c : cases) {
    CurveView view = View();
    const double jd = view.JdAt(c.x), mag = view.MagAt(c.y);
    view.ZoomAt(c.x, c.y, c.factor);
    EXPECT_NEAR(view.JdAt(c.x), jd, 1e-6) << c.why;
    EXPECT_NEAR(view.MagAt(c.y), mag, 1e-9) << c.why;
    EXPECT_NEAR(view.Range().jd1 - view.Range().jd0, 1000 / c.factor, 1e-6) << c.why;
  }
  // However far it goes, the spans stay within their limits.
  CurveView view = View();
  // Repeated zooming in stops at kCurveMinDays and kCurveMinMags. Zooming out stops at
  // kCurveMaxDays and kCurveMaxMags. A factor of 0 or NaN changes nothing.
  for (int i = 0; i < 100; ++i) view.ZoomAt(300, 300, 3);
  EXPECT_NEAR(view.Range().jd1 - view.Range().jd0, kCurveMinDays, 1e-9);
  EXPECT_NEAR(view.Range().bottom - view.Range().top, kCurveMinMags, 1e-9);
  for (int i = 0; i < 100; ++i) view.ZoomAt(300, 300, 1 / 3.0);
  EXPECT_NEAR(view.Range().jd1 - view.Range().jd0, kCurveMaxDays, 1e-3);
  EXPECT_NEAR(view.Range().bottom - view.Range().top, kCurveMaxMags, 1e-9);
  view.ZoomAt(300, 300, 0);  // no factor: nothing
  view.ZoomAt(300, 300, NAN);
  EXPECT_NEAR(view.Range().bottom - view.Range().top, kCurveMaxMags, 1e-9);
}

// ZoomTo takes the two drag corners in either order and returns false, leaving the range alone,
// for a drag only 2 pixels wide. X 150 to 250 is JD 1100 to 1200, and Y 70 to 320 is magnitude 6
// to 11.
TEST(LightCurve, RectangleZoomAndPan) {
  CurveView view = View();
  // A click is no rectangle.
  EXPECT_FALSE(view.ZoomTo(100, 100, 102, 300));
  EXPECT_EQ(view.Range(), View().Range());
  // Dragged from bottom right to top left: the same rectangle.
  EXPECT_TRUE(view.ZoomTo(250, 320, 150, 70));
  EXPECT_NEAR(view.Range().jd0, 1100, 1e-9);
  EXPECT_NEAR(view.Range().jd1, 1200, 1e-9);
  EXPECT_NEAR(view.Range().top, 6, 1e-9);
  EXPECT_NEAR(view.Range().bottom, 11, 1e-9);
  // Dragging right and down shows earlier and brighter.
  view = View();
  // The range shifts against the drag, moving back 100 days and 1 magnitude, so the curve follows
  // the pointer.
  view.Pan(100, 50);
  EXPECT_NEAR(view.Range().jd0, 900, 1e-9);
  EXPECT_NEAR(view.Range().top, 4, 1e-9);
  EXPECT_NEAR(view.Range().bottom, 14, 1e-9);
}

// Marks keeps one mark per pixel, band and kind, and drops points outside the range. The first
// estimate at 1100.2 keeps its exact x of 150.2, and the 1100.4 estimate on the same pixel is
// dropped. JD 999 and magnitude 16 are outside. JD 1999.5 at magnitude 5 lands on x 1049.5, y 20,
// so the plot edges count as inside.
TEST(LightCurve, MarksInsideThePlotOncePerPixelBandAndKind) {
  wxMemDb records(sizeof(TObs_data), 4, true);
  for (TObs_data o : {Banded("X", 1100.2, " 10.0 ", ""), Banded("X", 1100.4, " 10.0 ", ""),  // same pixel
                      Banded("X", 1100.4, " 10.0:", ""),                                         // another kind
                      Banded("X", 1100.4, " 10.0 ", "V"),                                        // another band
                      Banded("X", 999.0, " 10.0 ", ""),                                          // before the span
                      Banded("X", 1500.0, " 16.0 ", ""),                                         // below the plot
                      Banded("X", 1999.5, "  5.0 ", "")})                                         // last pixel column, top row
    ASSERT_EQ(records.Insert(&o), 0);
  CurveData data("X");
  data.Add(records, true);
  data.Finish();
  const std::vector<CurveMark> marks = View().Marks(data);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_FLOAT_EQ(marks[0].x, 150.2f);
  EXPECT_FLOAT_EQ(marks[0].y, 270.f);
  EXPECT_EQ(marks[1].kind, CURVE_UNCERTAIN);
  EXPECT_EQ(marks[2].band, 4);
  EXPECT_FLOAT_EQ(marks[3].x, 1049.5f);
  EXPECT_FLOAT_EQ(marks[3].y, 20.f);
}

// HitTest returns the index of the nearest point within the radius in pixels, or -1. The points
// lie at (150, 270), (154, 270) and (350, 370). At x 153 the second point is 1 pixel away against
// 3, and at x 160 it is 6 pixels away, beyond the radius of 5.
TEST(LightCurve, HitTestFindsTheNearestPointWithinTheRadius) {
  wxMemDb records(sizeof(TObs_data), 4, true);
  for (TObs_data o : {Obs("X", 1100, " 10.0 "), Obs("X", 1104, " 10.0 "), Obs("X", 1300, " 12.0 ")})
    ASSERT_EQ(records.Insert(&o), 0);
  CurveData data("X");
  data.Add(records, true);
  data.Finish();
  const CurveView view = View();
  struct Case {
    double x, y;
    int expected;
    const char* why;
  } const cases[] = {
      {150, 270, 0, "on the point"},       {151, 271, 0, "beside it"},
      {153, 270, 1, "nearer the second"},  {157, 270, 1, "past the second, within reach"},
      {160, 270, -1, "beyond the radius"}, {350, 374, 2, "three pixels below"},
      {350, 366, 2, "four above"},         {350, 380, -1, "ten below"},
  };
  for (const Case& c : cases) EXPECT_EQ(view.HitTest(data, c.x, c.y, 5), c.expected) << c.why;
  CurveData empty("X");
  EXPECT_EQ(view.HitTest(empty, 150, 270, 5), -1);
}

// MoonSamples gives one value per given number of pixels across the plot width, near 0 at new Moon
// and near 1 at full. Thirty days on 300 pixels is 0.1 day per pixel, so 144 pixels is 14.4 days.
// When a pixel covers too much time, as with 730 days on 300 pixels (about 2.4 days each), the
// result is empty.
TEST(LightCurve, MoonPhaseAlongTheTimeAxis) {
  // 2000 January 6 18:14 UT was new Moon, January 21 04:40 UT full Moon.
  CurveView view;
  view.SetPlot({0, 0, 300, 100});
  CurveRange range;
  range.jd0 = 2451550.26 - 15;
  range.jd1 = range.jd0 + 30;
  view.SetRange(range);
  const std::vector<double> samples = view.MoonSamples(1);
  ASSERT_EQ(samples.size(), 300u);
  EXPECT_LT(samples[150], 0.01);               // new Moon in the middle
  EXPECT_GT(samples[150 + 144], 0.99);         // full Moon 14.4 days later
  EXPECT_NEAR(samples[150 + 72], 0.5, 0.1);    // first quarter between
  EXPECT_EQ(view.MoonSamples(4).size(), 75u);  // one sample every four pixels
  // Two years on 300 pixels: a sample would span days of phases.
  range.jd1 = range.jd0 + 730;
  view.SetRange(range);
  EXPECT_TRUE(view.MoonSamples(1).empty());
}

// Fixing the time zone to UTC makes the printed time independent of the machine. JD 2452777.357 is
// 0.357 day after noon, which is 20:34. The magnitude is trimmed of blanks, and the colour follows
// it.
TEST(LightCurve, PointTextNamesEveryField) {
  ScopedConfig store;
  ScopedTZ utc("UTC0");
  TObs_data o = Banded("SS CYG", 2452777.357, "<12.5:", "V");
  CopyField(o.scope, sizeof o.scope, "Dobson 250/1200");
  CopyField(o.compStars, sizeof o.compStars, "112, 118");
  CopyField(o.comment, sizeof o.comment, "haze");
  EXPECT_EQ(CurvePointText(o).ToStdString(),
            "2003.05.17 20:34   JD 2452777.3570\nMagnitudo: <12.5: V\nScope: Dobson 250/1200\n"
            "Comparision stars: 112, 118\nComment: haze");
  // Empty fields leave their lines out; the scope is always named.
  o = Obs("SS CYG", 2452777.357, "  9.8 ", "n/e");
  EXPECT_EQ(CurvePointText(o).ToStdString(), "2003.05.17 20:34   JD 2452777.3570\nMagnitudo: 9.8\nScope: n/e");
}
