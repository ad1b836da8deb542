#include "hosts/IconPromotions.h"

#include "core/World.h"
#include "device/Device.h"

namespace Korvane {

void IconPromotions::OnEnable() {
  if (icons.empty() || urls.size() < icons.size()) return;  // refused at load; code may still empty them
  ShowIcon(0);
  StartCoroutine(change_urls());
}

void IconPromotions::ShowIcon(size_t index) {
  if (engine::Image* image = icon_sprite.get()) image->sprite = icons[index];
  current_url_ = urls[index];
}

engine::Routine IconPromotions::change_urls() {
  co_await engine::WaitSecondsRealtime(time_to_change);
  if (icons.empty() || urls.size() < icons.size()) co_return;
  ShowIcon(size_t(world().random().Range(0, int(icons.size()))));
  // A fresh wait for the next change; this one ends here.
  StartCoroutine(change_urls());
}

void IconPromotions::urls_btn_clicked() {
  if (!current_url_.empty()) world().device().OpenURL(current_url_);
}

}  // namespace Korvane
