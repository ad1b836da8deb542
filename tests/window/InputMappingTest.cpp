// The input mapping as a table: SDL events, as the window receives them, through the conversion and
// the mapper, to one frame of the game's input. Each case names the events and what the frame holds.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/window/InputMapper.h"
#include "app/window/SdlEvents.h"

using namespace app;
using engine::Vector2;

namespace {

// Window size in points, with y growing downwards. The mapper and the event conversion must be
// given the same size, or touch positions would land elsewhere than the cases intend.
constexpr Vector2 kWindow{1280, 720};
// A widget at the window's top-right corner takes taps; nothing else does.
constexpr float kWidgetLeft = 1100, kWidgetBottom = 120;
// Stands in for the game's own widget lookup. Both edges count as inside: (1200, 60) hits, while
// (400, 300) fails on both sides and so counts as a click on the level.
bool WidgetHit(Vector2 p) { return p.x >= kWidgetLeft && p.y <= kWidgetBottom; }

// Only the scancode is filled in, which names the key's place on the keyboard; the keycode stays
// zero, so the mapping has to work from the scancode.
SDL_Event KeyEv(SDL_Scancode code, bool down, Uint16 mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
// A `which` of 0 is an ordinary mouse. SDL_TOUCH_MOUSEID marks the mouse events that SDL makes out
// of touches, which the mapping must tell apart or a tap would count twice.
SDL_Event Button(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// Carries just the relative movement; the absolute position stays at (0, 0), so aiming has to come
// from the deltas.
SDL_Event Motion(int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}
// Touch positions are fractions of the window.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
  // Callers pass window points and the division makes SDL's fractions of them: (1200, 60) becomes
  // (0.9375, 0.0833). The deltas are divided in the same way, so a case can state its expected
  // look in points.
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x / kWindow.x;
  e.tfinger.y = y / kWindow.y;
  e.tfinger.dx = dx / kWindow.x;
  e.tfinger.dy = dy / kWindow.y;
  return e;
}
SDL_Event WindowEv(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}
// Down and up arrive within one frame, so a one-time action such as a reload must be remembered
// after its key is already released.
std::vector<SDL_Event> Press(SDL_Scancode code, Uint16 mod = 0) { return {KeyEv(code, true, mod), KeyEv(code, false, mod)}; }
// Both halves share position and source. With the mouse free this is a widget or menu click, or
// the click that captures the mouse; once captured, it is a shot that has ended again.
std::vector<SDL_Event> Click(int x, int y, Uint32 which = 0) { return {Button(true, x, y, which), Button(false, x, y, which)}; }
// Keeps the parts in the order given, which matters because the mapper is a state machine: a
// motion aims only if the capturing click came before it.
std::vector<SDL_Event> Join(std::initializer_list<std::vector<SDL_Event>> parts) {
  std::vector<SDL_Event> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The defaults describe an idle frame, so a case names only what differs and every other field is
// still checked to be quiet. Designated initializers must follow the order of declaration, so
// moving a field can break the table.
struct Expect {
  Vector2 move{0};
  Vector2 look{0};
  bool fire = false;
  bool reload = false;
  int weaponNumber = 0;
  bool grenade = false;
  bool healthKit = false;
  bool ammoRefill = false;
  std::vector<Vector2> clicks = {};
  bool back = false;
  bool fullscreen = false;
  bool overlay = false;
  bool close = false;
  bool captured = false;
  bool suspended = false;
};

struct MapCase {
  const char* name;
  // Set before the first event and left alone for the whole case; changes of it in mid-play have a
  // test of their own below.
  bool playing;
  std::vector<SDL_Event> events;
  Expect expect;
};
// Without this, GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class InputMapping : public ::testing::TestWithParam<MapCase> {};

// Runs each case on a fresh mapper: configure it, feed the converted events in order, take one
// frame and compare every field. Events for which the conversion gives nothing are skipped.
TEST_P(InputMapping, GivesTheFrameTheEventsAskFor) {
  const MapCase& c = GetParam();
  InputMapper m;
  m.SetWindowSize(kWindow);
  m.SetWidgetHit(WidgetHit);
  m.SetPlaying(c.playing);
  for (const SDL_Event& e : c.events)
    if (std::optional<InputEvent> ie = ToInputEvent(e, kWindow)) m.Handle(*ie);
  // Taken once, after all the events, so the case sees their combined effect: W down and then up
  // within the frame leaves no movement.
  FrameInput f = m.TakeFrame();
  const Expect& x = c.expect;
  EXPECT_NEAR(f.character.move.x, x.move.x, 1e-4);
  EXPECT_NEAR(f.character.move.y, x.move.y, 1e-4);
  EXPECT_NEAR(f.character.look.x, x.look.x, 1e-4);
  EXPECT_NEAR(f.character.look.y, x.look.y, 1e-4);
  EXPECT_EQ(f.character.fire, x.fire);
  EXPECT_EQ(f.character.reload, x.reload);
  EXPECT_EQ(f.character.weaponNumber, x.weaponNumber);
  EXPECT_EQ(f.character.grenade, x.grenade);
  EXPECT_EQ(f.useHealthKit, x.healthKit);
  EXPECT_EQ(f.useAmmoRefill, x.ammoRefill);
  // Compares number, order and position exactly, so a tap counted both as a touch and as a mouse
  // click would fail.
  EXPECT_EQ(f.clicks, x.clicks);
  EXPECT_EQ(f.back, x.back);
  EXPECT_EQ(f.toggleFullscreen, x.fullscreen);
  EXPECT_EQ(f.toggleOverlay, x.overlay);
  EXPECT_EQ(f.close, x.close);
  // Capture and suspension are read from the mapper itself, since they are lasting states and not
  // part of the frame.
  EXPECT_EQ(m.mouseCaptured(), x.captured);
  EXPECT_EQ(m.suspended(), x.suspended);
}

// Two keys at once give (0.7071, 0.7071), whose length is 1, the same as for a single key.
const float kDiag = std::sqrt(0.5f);
// Taking the sensitivities from the mapper lets them be tuned without touching the table; the
// cases then check sign and proportion, not the amount.
const float kMouse = InputMapper::kMouseDegreesPerPoint;
const float kTouch = InputMapper::kTouchDegreesPerPoint;
// The stick's reach follows the window's height.
const float kStick = kWindow.y * 0.13f;

// Stick cases start at (200, 500) with a reach of 720 * 0.13 = 93.6 points. Half of that right and
// up, 46.8 each way, gives move (0.5, 0.5): up on the screen is a smaller y but a positive move.
// Three times the reach is cut to 1. Look keeps the screen's sign instead, so a motion of -4 stays
// negative. The fire control is pressed at (1280 - 144, 518.4), which is (1136, 518.4). Case names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, InputMapping,
    ::testing::Values(
        MapCase{"W_walks_forward", true, {KeyEv(SDL_SCANCODE_W, true)}, {.move = {0, 1}}},
        MapCase{"arrows_walk_too", true, {KeyEv(SDL_SCANCODE_DOWN, true), KeyEv(SDL_SCANCODE_LEFT, true)},
                {.move = {-kDiag, -kDiag}}},
        MapCase{"diagonals_are_no_faster", true, {KeyEv(SDL_SCANCODE_W, true), KeyEv(SDL_SCANCODE_D, true)},
                {.move = {kDiag, kDiag}}},
        MapCase{"opposite_keys_cancel", true, {KeyEv(SDL_SCANCODE_A, true), KeyEv(SDL_SCANCODE_D, true)}, {}},
        MapCase{"a_released_key_stops", true, {KeyEv(SDL_SCANCODE_W, true), KeyEv(SDL_SCANCODE_W, false)}, {}},
        MapCase{"no_character_input_while_not_playing", false,
                Join({{KeyEv(SDL_SCANCODE_W, true)}, Press(SDL_SCANCODE_R), Press(SDL_SCANCODE_G), Press(SDL_SCANCODE_2)}), {}},
        MapCase{"R_reloads", true, Press(SDL_SCANCODE_R), {.reload = true}},
        MapCase{"G_throws_a_grenade", true, Press(SDL_SCANCODE_G), {.grenade = true}},
        MapCase{"H_uses_a_health_kit", true, Press(SDL_SCANCODE_H), {.healthKit = true}},
        MapCase{"T_uses_an_ammo_refill", true, Press(SDL_SCANCODE_T), {.ammoRefill = true}},
        MapCase{"no_supply_keys_while_not_playing", false, Join({Press(SDL_SCANCODE_H), Press(SDL_SCANCODE_T)}), {}},
        MapCase{"number_keys_choose_a_gun", true, Press(SDL_SCANCODE_3), {.weaponNumber = 3}},
        MapCase{"the_last_number_wins", true, Join({Press(SDL_SCANCODE_1), Press(SDL_SCANCODE_9)}), {.weaponNumber = 9}},
        MapCase{"a_key_repeat_presses_nothing", true, {KeyEv(SDL_SCANCODE_R, true, 0, true)}, {}},
        MapCase{"Escape_is_back", false, Press(SDL_SCANCODE_ESCAPE), {.back = true}},
        MapCase{"F11_toggles_full_screen", false, Press(SDL_SCANCODE_F11), {.fullscreen = true}},
        MapCase{"Alt_Enter_toggles_full_screen", false, Press(SDL_SCANCODE_RETURN, KMOD_LALT), {.fullscreen = true}},
        MapCase{"Enter_alone_does_not", false, Press(SDL_SCANCODE_RETURN), {}},
        MapCase{"F3_toggles_the_overlay", false, Press(SDL_SCANCODE_F3), {.overlay = true}},
        MapCase{"keys_the_game_does_not_use_do_nothing", true, Press(SDL_SCANCODE_Q), {}},
        MapCase{"a_click_on_a_widget_clicks_it", true, Click(1200, 60), {.clicks = {{1200, 60}}}},
        MapCase{"a_click_in_the_menus_is_a_click", false, Click(400, 300), {.clicks = {{400, 300}}}},
        MapCase{"a_click_in_the_level_takes_the_mouse", true, Click(400, 300), {.captured = true}},
        MapCase{"the_captured_mouse_aims", true, Join({Click(400, 300), {Motion(10, -4)}}),
                {.look = {10 * kMouse, -4 * kMouse}, .captured = true}},
        MapCase{"a_free_mouse_does_not_aim", true, {Motion(10, -4)}, {}},
        MapCase{"the_captured_left_button_fires", true, Join({Click(400, 300), {Button(true, 640, 360)}}),
                {.fire = true, .captured = true}},
        MapCase{"and_stops_when_released", true, Join({Click(400, 300), Click(640, 360)}), {.captured = true}},
        MapCase{"the_right_button_neither_clicks_nor_fires", true,
                {Button(true, 400, 300, 0, SDL_BUTTON_RIGHT), Button(false, 400, 300, 0, SDL_BUTTON_RIGHT)}, {}},
        MapCase{"Escape_frees_the_mouse", true, Join({Click(400, 300), {Button(true, 640, 360)}, Press(SDL_SCANCODE_ESCAPE)}),
                {.back = true}},
        MapCase{"losing_focus_frees_the_mouse_and_suspends", true,
                Join({Click(400, 300), {WindowEv(SDL_WINDOWEVENT_FOCUS_LOST)}}), {.suspended = true}},
        MapCase{"focus_back_resumes", true, {WindowEv(SDL_WINDOWEVENT_FOCUS_LOST), WindowEv(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        MapCase{"minimising_suspends", false, {WindowEv(SDL_WINDOWEVENT_MINIMIZED)}, {.suspended = true}},
        MapCase{"restoring_resumes", false, {WindowEv(SDL_WINDOWEVENT_MINIMIZED), WindowEv(SDL_WINDOWEVENT_RESTORED)}, {}},
        MapCase{"closing_the_window_asks_to_close", false, {WindowEv(SDL_WINDOWEVENT_CLOSE), Quit()}, {.close = true}},
        // A tap arrives as a touch and as mouse events made from it; it clicks once.
        MapCase{"a_tap_on_a_widget_clicks_once", true,
                Join({{Finger(SDL_FINGERDOWN, 7, 1200, 60)}, Click(1200, 60, SDL_TOUCH_MOUSEID), {Finger(SDL_FINGERUP, 7, 1200, 60)}}),
                {.clicks = {{1200, 60}}}},
        MapCase{"a_tap_in_the_menus_clicks_once", false,
                Join({{Finger(SDL_FINGERDOWN, 1, 300, 300)}, Click(300, 300, SDL_TOUCH_MOUSEID), {Finger(SDL_FINGERUP, 1, 300, 300)}}),
                {.clicks = {{300, 300}}}},
        MapCase{"a_drag_is_no_tap", false,
                {Finger(SDL_FINGERDOWN, 1, 300, 300), Finger(SDL_FINGERMOTION, 1, 340, 300, 40, 0), Finger(SDL_FINGERUP, 1, 340, 300)},
                {}},
        MapCase{"touch_made_mouse_motion_does_not_aim", true, Join({Click(400, 300), {Motion(50, 0, SDL_TOUCH_MOUSEID)}}),
                {.captured = true}},
        MapCase{"a_finger_on_the_left_half_is_a_stick", true,
                {Finger(SDL_FINGERDOWN, 2, 200, 500), Finger(SDL_FINGERMOTION, 2, 200 + kStick / 2, 500 - kStick / 2)},
                {.move = {0.5f, 0.5f}}},
        MapCase{"the_stick_reaches_full_speed_at_its_edge", true,
                {Finger(SDL_FINGERDOWN, 2, 200, 500), Finger(SDL_FINGERMOTION, 2, 200, 500 - 3 * kStick)}, {.move = {0, 1}}},
        MapCase{"lifting_the_stick_stops", true,
                {Finger(SDL_FINGERDOWN, 2, 200, 500), Finger(SDL_FINGERMOTION, 2, 260, 500), Finger(SDL_FINGERUP, 2, 260, 500)}, {}},
        MapCase{"a_finger_on_the_right_half_aims", true,
                {Finger(SDL_FINGERDOWN, 3, 900, 300), Finger(SDL_FINGERMOTION, 3, 920, 310, 20, 10)},
                {.look = {20 * kTouch, 10 * kTouch}}},
        MapCase{"the_fire_control_fires_and_aims", true,
                {Finger(SDL_FINGERDOWN, 4, kWindow.x - kWindow.y * 0.2f, kWindow.y * 0.72f), Finger(SDL_FINGERMOTION, 4, 1140, 520, -4, 2)},
                {.look = {-4 * kTouch, 2 * kTouch}, .fire = true}},
        MapCase{"stick_and_fire_at_once", true,
                {Finger(SDL_FINGERDOWN, 2, 200, 500), Finger(SDL_FINGERMOTION, 2, 200 + kStick, 500),
                 Finger(SDL_FINGERDOWN, 4, kWindow.x - kWindow.y * 0.2f, kWindow.y * 0.72f)},
                {.move = {1, 0}, .fire = true}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The first click captures the mouse, so the second press, which is not released, fires and the
// motion aims. Without that click neither would reach the character.
TEST(InputMapper, PressesAreUsedOnceAndHeldInputStays) {
  InputMapper m;
  m.SetWindowSize(kWindow);
  m.SetPlaying(true);
  // Each event here must convert, because the result is dereferenced without a check.
  for (const SDL_Event& e : Join({{KeyEv(SDL_SCANCODE_W, true)}, Press(SDL_SCANCODE_R), Press(SDL_SCANCODE_4), Click(300, 300), {Button(true, 640, 360), Motion(8, 0)}}))
    m.Handle(*ToInputEvent(e, kWindow));
  FrameInput first = m.TakeFrame();
  EXPECT_TRUE(first.character.reload);
  EXPECT_EQ(first.character.weaponNumber, 4);
  EXPECT_NEAR(first.character.look.x, 8 * kMouse, 1e-4);
  // Taken with no new events in between, so whatever it holds was carried over: W and the left
  // button are still down, while reload, gun number and look were used up by the first frame.
  FrameInput second = m.TakeFrame();
  EXPECT_FALSE(second.character.reload);
  EXPECT_EQ(second.character.weaponNumber, 0);
  EXPECT_EQ(second.character.look, Vector2(0));
  EXPECT_EQ(second.character.move, Vector2(0, 1)) << "a held key keeps walking";
  EXPECT_TRUE(second.character.fire) << "a held button keeps firing";
}

// Mouse capture and a stick are both active before play stops, so one call has to undo both.
TEST(InputMapper, LeavingPlayFreesTheMouseAndDropsTheSticks) {
  InputMapper m;
  m.SetWindowSize(kWindow);
  m.SetPlaying(true);
  for (const SDL_Event& e : Join({Click(300, 300), {Finger(SDL_FINGERDOWN, 2, 200, 500), Finger(SDL_FINGERMOTION, 2, 260, 500)}}))
    m.Handle(*ToInputEvent(e, kWindow));
  // Asserted first, since the checks after leaving play would pass for nothing if neither state
  // had ever been reached.
  ASSERT_TRUE(m.mouseCaptured());
  ASSERT_TRUE(m.touchControls().visible);
  m.SetPlaying(false);  // the pause menu opened
  EXPECT_FALSE(m.mouseCaptured());
  EXPECT_FALSE(m.touchControls().visible);
  // Play has to resume before the frame is taken: outside play the movement is zero anyway and
  // would hide a stick that was kept. The finger itself was never lifted.
  m.SetPlaying(true);
  EXPECT_EQ(m.TakeFrame().character.move, Vector2(0)) << "the old stick finger no longer walks";
}

TEST(InputMapper, TheStickKnobFollowsTheFingerWithinItsReach) {
  InputMapper m;
  m.SetWindowSize(kWindow);
  m.SetPlaying(true);
  m.Handle(*ToInputEvent(Finger(SDL_FINGERDOWN, 2, 200, 500), kWindow));
  // Five times the reach is 468 points, which takes the finger to x = 668, past the middle at 640.
  // It stays the stick's finger because it went down on the left half.
  m.Handle(*ToInputEvent(Finger(SDL_FINGERMOTION, 2, 200 + 5 * kStick, 500), kWindow));
  TouchControls t = m.touchControls();
  EXPECT_NEAR(glm::distance(t.knob, t.stickCenter), t.stickRadius, 1e-3);
  // The distance check alone would also accept a knob on the wrong side of the centre.
  EXPECT_GT(t.knob.x, t.stickCenter.x);
}

struct KeyNameCase {
  const char* name;
  Key key;
};
void PrintTo(const KeyNameCase& c, std::ostream* os) { *os << c.name; }
class KeyNames : public ::testing::TestWithParam<KeyNameCase> {};
// Goes from name to key and then from key to scancode and back, so a key missing from either
// direction of the scancode mapping fails. Names are case-sensitive: "W" is a key and "w" is
// unknown. An unknown key gives scancode 0, SDL's value for no key.
TEST_P(KeyNames, NameAndScancodeGoBothWays) {
  Key k = KeyOfName(GetParam().name);
  EXPECT_EQ(k, GetParam().key);
  if (k != Key::Unknown) EXPECT_EQ(KeyOfScancode(ScancodeOfKey(k)), k);
  else EXPECT_EQ(ScancodeOfKey(k), 0);
}
// No name function is passed here, so GoogleTest numbers the cases from 0 and PrintTo supplies the
// key's name in the output.
INSTANTIATE_TEST_SUITE_P(Table, KeyNames,
                         ::testing::Values(KeyNameCase{"W", Key::W}, KeyNameCase{"Escape", Key::Escape},
                                           KeyNameCase{"1", Key::Num1}, KeyNameCase{"F11", Key::F11},
                                           KeyNameCase{"Enter", Key::Enter}, KeyNameCase{"w", Key::Unknown},
                                           KeyNameCase{"", Key::Unknown}));

}  // namespace
