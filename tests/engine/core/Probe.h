#pragma once
// A behaviour that writes each engine call it gets into a shared journal ("A.Awake"), with an
// optional hook per call so a test can act from inside a callback.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/World.h"

namespace enginetest {

enum class Call { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, Count };

inline const char* CallName(Call c) {
  static const char* names[] = {"Awake",      "OnEnable",  "Start",    "FixedUpdate",
                                "Update",     "LateUpdate", "OnDisable", "OnDestroy"};
  return names[int(c)];
}

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
 public:
  using Hook = std::function<void(Probe&)>;

  Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  /// Runs hook right after the call is journalled, every time until replaced (null clears it).
  void On(Call call, Hook hook) { hooks_[size_t(call)] = std::move(hook); }
  int count(Call call) const { return counts_[size_t(call)]; }
  const std::string& label() const { return label_; }
  /// FixedUpdate, Update and LateUpdate are journalled only while this is on.
  bool journalFrameCalls = true;

 protected:
  void Awake() override { Record(Call::Awake); }
  void OnEnable() override { Record(Call::OnEnable); }
  void Start() override { Record(Call::Start); }
  void FixedUpdate() override { Record(Call::FixedUpdate); }
  void Update() override { Record(Call::Update); }
  void LateUpdate() override { Record(Call::LateUpdate); }
  void OnDisable() override { Record(Call::OnDisable); }
  void OnDestroy() override { Record(Call::OnDestroy); }

 private:
  void Record(Call call) {
    ++counts_[size_t(call)];
    bool frameCall = call == Call::FixedUpdate || call == Call::Update || call == Call::LateUpdate;
    if (!frameCall || journalFrameCalls) journal_->push_back(label_ + "." + CallName(call));
    // A copy, so a hook may replace itself while it runs.
    Hook hook = hooks_[size_t(call)];
    if (hook) hook(*this);
  }

  Journal* journal_;
  std::string label_;
  std::array<Hook, size_t(Call::Count)> hooks_;
  std::array<int, size_t(Call::Count)> counts_{};
};

/// Journal lines that start with the prefix (e.g. "B." for one probe), in order.
inline Journal Only(const Journal& j, std::string_view prefix) {
  Journal out;
  for (auto& line : j)
    if (std::string_view(line).substr(0, prefix.size()) == prefix) out.push_back(line);
  return out;
}

/// Moves the journal's lines out, leaving it empty for the next phase of a test.
inline Journal Take(Journal& j) {
  Journal out;
  out.swap(j);
  return out;
}

/// An object holding one probe, both labelled name.
inline Probe& MakeProbe(engine::World& w, Journal& j, std::string name, engine::Transform* parent = nullptr) {
  auto& go = w.CreateObject(name, parent);
  return *go.AddComponent<Probe>(j, std::move(name));
}

}  // namespace enginetest
