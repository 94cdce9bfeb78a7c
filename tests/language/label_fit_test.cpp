// Measuring localized texts against a label's size, for the scene's overflow check.
#include "language/label_fit.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/ui/graphic.h"

namespace {

class LabelFitTest : public ::testing::Test {
 protected:
  // The localization table is static, so it is reset before and after each test. Only the German
  // text for Play is long, which lets one label size separate it from English and Japanese.
  LabelFitTest() {
    LocalizationManager::Reset();
    LocalizationManager::SetTable(
        TermsTable::Parse("Key\ten\tde\tja\nPlay\tPLAY\tSPIELEN SIE JETZT SOFORT MIT UNS\tプレイ\nBest\tBEST "
                          "{SCORE}\tREKORD {SCORE}\tベスト {SCORE}\n",
                          "fit.tsv"));
    style.fontSize = 60;
    // Without wrapping, longer text grows in width, so the box's width decides the fit.
    style.wrap = false;
  }
  ~LabelFitTest() override {
    LocalizationManager::Reset();
    TextRenderer::SetCjkLanguage("zh");
  }
  Text style;
};

TEST_F(LabelFitTest, MeasuresAsTheRendererLaysOut) {
  TextRenderer::Metrics small = LabelFit::Measure(style, {400, 100}, "PLAY");
  TextRenderer::Metrics large = LabelFit::Measure(style, {400, 100}, "PLAY PLAY PLAY PLAY PLAY");
  EXPECT_TRUE(small.fits);
  EXPECT_FALSE(large.fits);
  EXPECT_GT(large.size.x, small.size.x * 4);
  EXPECT_EQ(small.fontSizeUsed, 60);

  // Auto-sizing may now go from 60 down to 10, so the text that overflowed above is shrunk until
  // it fits.
  style.autoSize = true;
  style.maxSize = 60;
  style.minSize = 10;
  TextRenderer::Metrics shrunk = LabelFit::Measure(style, {400, 100}, "PLAY PLAY PLAY PLAY PLAY");
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LT(shrunk.fontSizeUsed, 60);
}

TEST_F(LabelFitTest, FindsTheLanguagesThatOverflow) {
  auto overflows = LabelFit::FindOverflows(style, {400, 100}, "Play");
  ASSERT_EQ(overflows.size(), 1u);
  EXPECT_EQ(overflows[0].languageCode, "de");
  EXPECT_FALSE(overflows[0].metrics.fits);
  EXPECT_TRUE(LabelFit::FindOverflows(style, {3000, 100}, "Play").empty());

  // A width of 10 is too narrow for all three languages, and {SCORE} is filled in before
  // measuring, so the size is that of the text a player would see.
  auto withScore = LabelFit::FindOverflows(style, {10, 100}, "Best", {{"SCORE", "07"}});
  ASSERT_EQ(withScore.size(), 3u);
  EXPECT_EQ(withScore[0].text, "BEST 07");
  EXPECT_EQ(TextRenderer::CjkLanguage(), "zh") << "the hint is put back";
}

}  // namespace
