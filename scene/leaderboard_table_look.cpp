/*
 * Polls the backend's shown rows each frame and dresses the matching row widgets, the empty hint
 * and the view buttons. The list is resized and scrolled only when the row count or the first
 * position changes, so the player's own scrolling is left alone in between.
 */
#include "scene/leaderboard_table_look.h"

#include <algorithm>

#include "leaderboards/backend_manager.h"
#include "leaderboards/leaderboard_canvas.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scene/scroll_list.h"
#include "scene/style.h"

namespace {

void SetSprite(Image* image, const Sprite* sprite) {
  if (image && image->sprite != sprite) image->sprite = sprite;
}

void SetActive(GameObject* obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

}  // namespace

void LeaderboardTableLook::LateUpdate() {
  ApplyRows();
  ApplyViewButtons();
  if (banner && bannerShadow && bannerShadow->text != banner->text) bannerShadow->text = banner->text;
}

void LeaderboardTableLook::ApplyRows() {
  // An empty list that outlives the call, for the reference below to bind to when there is no
  // backend manager.
  static const std::vector<BackendManager::ShownRow> kNone;
  const BackendManager* bm = BackendManager::instanceExists() ? BackendManager::instance : nullptr;
  const std::vector<BackendManager::ShownRow>& shown = bm ? bm->shownRows() : kNone;

  // The row count stands for "no own row"; the scrolling below tests for it.
  size_t own = shown.size();
  for (size_t i = 0; i < rows.size() && i < shown.size(); ++i) {
    const BackendManager::ShownRow& r = shown[i];
    if (r.highlight) own = i;
    SetSprite(rows[i].plate, r.highlight ? rowHighlight : rowDefault);
    // Positions count from zero: position 0 is rank 1 and takes medals[0], position 3 is rank 4
    // and hides the disc.
    const int rank = r.entry.position + 1;
    const bool medal = rank >= 1 && rank <= 3;
    if (rows[i].medal) {
      SetActive(&rows[i].medal->gameObject(), medal);
      if (medal) SetSprite(rows[i].medal, medals[rank - 1]);
    }
  }

  const bool loaded = LeaderboardCanvas::instanceExists() &&
                      LeaderboardCanvas::instance->loadingStatus() == LoadingStatus::Loaded;
  SetActive(emptyHint, loaded && shown.empty());

  // A new page: the list is as long as its rows; around-me shows the player's row in the middle.
  const int firstRank = shown.empty() ? -1 : shown.front().entry.position;
  if (shown.size() == shownCount_ && firstRank == firstRank_) return;
  shownCount_ = shown.size();
  firstRank_ = firstRank;
  if (!list) return;
  const float count = static_cast<float>(std::min(shown.size(), rows.size()));
  // With padding 10, row height 80, step 90 and three rows, the content is 20 + 80 + 180 = 280
  // high.
  list->contentHeight = count > 0 ? 2 * topPadding + rowHeight + (count - 1) * rowStep : 0;
  float offset = 0;
  if (aroundMe && own < shown.size() && list->viewport) {
    // With the same sizes, row index 5 has its centre at 10 + 40 + 450 = 500, so a viewport 400
    // high scrolls to 300.
    const float centre = topPadding + rowHeight / 2 + static_cast<float>(own) * rowStep;
    offset = centre - list->viewport->size().y / 2;
  }
  list->ScrollTo(offset);
}

void LeaderboardTableLook::ApplyViewButtons() {
  SetSprite(topButton, aroundMe ? pillOff : pillOn);
  SetSprite(youButton, aroundMe ? pillOn : pillOff);
  if (topCaption) topCaption->color = aroundMe ? Style::kNavy : Style::kWhite;
  if (youCaption) youCaption->color = aroundMe ? Style::kWhite : Style::kNavy;
}
