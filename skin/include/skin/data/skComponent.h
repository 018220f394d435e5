// The little of the component model the skin's components need: the designing
// state, removal notices so that weak references are cleared when the referenced
// component is destroyed, and the mouse buttons their events name.
#pragma once
#include <algorithm>
#include <vector>

namespace skin {

// Which mouse button an event is about.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TskComponent {
 public:
  TskComponent() = default;
  virtual ~TskComponent() {
    const std::vector<TskComponent*> observers = std::move(Observers_);
    for (TskComponent* o : observers) {
      std::erase(o->Observers_, this);
      o->Notification(this);
    }
  }
  TskComponent(const TskComponent&) = delete;
  TskComponent& operator=(const TskComponent&) = delete;

  // In the form designer property setters only store their values, or (for file
  // names) fill the component from the file.
  bool Designing() const { return Designing_; }
  void SetDesigning(bool designing) { Designing_ = designing; }

  // Both components are told when the other is destroyed.
  void FreeNotification(TskComponent* other) {
    if (!other || other == this || std::find(Observers_.begin(), Observers_.end(), other) != Observers_.end()) return;
    Observers_.push_back(other);
    other->Observers_.push_back(this);
  }

 protected:
  // `removed` is being destroyed; drop every reference to it.
  virtual void Notification(TskComponent* /*removed*/) {}

 private:
  std::vector<TskComponent*> Observers_;
  bool Designing_ = false;
};

}  // namespace skin
