#include "mediation/MainThreadGate.h"

#include "core/World.h"

namespace Korvane::Base {

MainThreadGate::MainThreadGate(engine::World& world) : world_(world), token_(std::make_shared<Token>(&world)) {}

MainThreadGate::~MainThreadGate() { token_->Close(); }

void MainThreadGate::Renew() {
  token_->Close();
  token_ = std::make_shared<Token>(&world_);
}

void MainThreadGate::Close() { token_->Close(); }

void MainThreadGate::Token::Post(std::function<void()> call) {
  // Held while posting: once Close returns, no call of this token reaches the World any more.
  std::lock_guard lock(mutex);
  if (world) world->Post(std::move(call));
}

bool MainThreadGate::Token::open() {
  std::lock_guard lock(mutex);
  return world != nullptr;
}

void MainThreadGate::Token::Close() {
  std::lock_guard lock(mutex);
  world = nullptr;
}

}  // namespace Korvane::Base
