#pragma once
// Carries a network library's callbacks to the engine's main thread. A network may call back on a
// thread of its own; the wrapped callback only queues the real handler on the World (World::Post),
// which runs it at the start of the next frame, in arrival order. Closing the gate (the library object
// was destroyed or replaced, or its handlers removed) refuses new calls and drops those still queued,
// so a late answer for an object the adapter has let go of never reaches the adapter.
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

namespace engine {
class World;
}

namespace Korvane::Base {

class MainThreadGate {
 public:
  /// An open gate into the World's queue of posted calls.
  explicit MainThreadGate(engine::World& world);
  ~MainThreadGate();
  MainThreadGate(const MainThreadGate&) = delete;
  MainThreadGate& operator=(const MainThreadGate&) = delete;

  /// A callback any thread may call: it queues handler for the World's main thread while the gate is open.
  template <class Args>
  std::function<void(const Args&)> Wrap(std::function<void(const Args&)> handler) {
    std::shared_ptr<Token> token = token_;
    return [token, handler = std::move(handler)](const Args& args) {
      token->Post([token, handler, args] {
        if (token->open()) handler(args);
      });
    };
  }
  /// The same for a callback of any arguments (copied into the queued call).
  template <class... Ts>
  std::function<void(Ts...)> Pass(std::type_identity_t<std::function<void(Ts...)>> handler) {
    std::shared_ptr<Token> token = token_;
    return [token, handler = std::move(handler)](Ts... args) {
      token->Post([token, handler, ... args = std::decay_t<Ts>(args)] {
        if (token->open()) handler(args...);
      });
    };
  }
  /// Closes the gate for everything wrapped so far and opens a fresh one for what is wrapped next.
  void Renew();
  /// Refuses new calls and drops the queued ones of everything wrapped so far.
  void Close();

 private:
  struct Token {
    explicit Token(engine::World* w) : world(w) {}
    void Post(std::function<void()> call);
    bool open();
    void Close();
    std::mutex mutex;
    engine::World* world;  // null once closed
  };
  engine::World& world_;
  std::shared_ptr<Token> token_;
};

}  // namespace Korvane::Base
