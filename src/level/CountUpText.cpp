/*
 * A coroutine that writes a growing share of a number into a text, once per frame.
 */
#include "level/CountUpText.h"

#include <cstdint>
#include <string>

#include "core/Time.h"
#include "ui/Text.h"

namespace level {

engine::Routine CountUpText(engine::ObjectRef<engine::Text> text, int value) {
  float j = 0;
  while (j <= 1) {
    if (text) text->text = std::to_string(int64_t(double(value) * double(j)));
    co_await engine::NextFrame();
    j += float(engine::Time::deltaTime());
  }
  // The last step inside the loop usually falls short of 1, so the exact number is written here.
  if (text) text->text = std::to_string(value);
}

}  // namespace level
