#pragma once
// Handlers of a widget event (a click, a new value). Invoking copies the list first, so a handler
// may add or remove handlers, or destroy the widget's object (destruction waits for the frame end).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  int AddListener(Handler h) {
    handlers_.push_back({next_id_, std::move(h)});
    return next_id_++;
  }
  void RemoveListener(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  int next_id_ = 1;
};

}  // namespace engine
