#include "mediation/CallbackList.h"

#include <algorithm>

namespace Korvane::Base {

int CallbackList::Add(engine::Object* owner, std::function<void()> callback) {
  if (!callback) return 0;
  Entry e;
  e.owner = owner;
  e.hasOwner = owner != nullptr;
  e.id = nextId_++;
  e.call = std::move(callback);
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

void CallbackList::Remove(int id) {
  if (id == 0) return;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  if (it != entries_.end()) entries_.erase(it);
}

void CallbackList::RemoveKey(const Key& key) {
  auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.id == 0 && e.key == key; });
  if (it != entries_.rend()) entries_.erase(std::next(it).base());
}

int CallbackList::count() const {
  return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.hasOwner || e.owner; }));
}

void CallbackList::Invoke() {
  // The list as it stood: callbacks may change it while they run.
  std::vector<Entry> snapshot = entries_;
  bool dropped = false;
  for (Entry& e : snapshot) {
    // Checked at each call: an earlier callback may have removed this one's owner.
    if (e.hasOwner && !e.owner) {
      dropped = true;
      continue;
    }
    e.call();
  }
  if (dropped) std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && !e.owner; });
}

}  // namespace Korvane::Base
