// The front end's registry of window views: each kind of window model of the core has one
// kind of view, found by the model's type, never by its name.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "platform/ui.h"

namespace merro::qt {

// The view of one window model.
class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual QWidget& Widget() = 0;
  // Shows a modal window and returns when its model says it is closed.
  virtual void RunModal() = 0;
  // Takes the model's state and shows the window without waiting.
  virtual void ShowModeless() {
    Widget().show();
    Widget().raise();
  }
};

// Wraps a widget class; `Run()` and `ShowModeless()` of the widget, where it has them, say how
// it is shown.
template <typename View>
class WidgetView final : public WindowView {
 public:
  explicit WidgetView(std::unique_ptr<View> view) : view_(std::move(view)) {}
  QWidget& Widget() override { return *view_; }
  View& Get() { return *view_; }
  void RunModal() override {
    if constexpr (requires(View & v) { v.Run(); }) view_->Run();
  }
  void ShowModeless() override {
    if constexpr (requires(View & v) { v.ShowModeless(); })
      view_->ShowModeless();
    else
      WindowView::ShowModeless();
  }

 private:
  std::unique_ptr<View> view_;
};

class WindowViewRegistry {
 public:
  using Factory = std::function<std::unique_ptr<WindowView>(DialogModel&)>;

  // How long a view lives: made for each modal run, or made once and kept (hidden between
  // uses) until the front end unloads it. Modeless views are always kept.
  enum class Lifetime { PerRun, Kept };

  // Views of `Model` are `View`s, made from the model (and prepared by `prepare`, if given).
  template <typename Model, typename View>
  void Register(std::function<void(View&, Model&)> prepare = {},
                Lifetime lifetime = Lifetime::PerRun) {
    RegisterFactory<Model, View>(
        [prepare](Model& model) {
          auto view = std::make_unique<View>(model);
          if (prepare) prepare(*view, model);
          return view;
        },
        lifetime);
  }

  // Views of `Model` are made by `make`, for views that need more than their model.
  template <typename Model, typename View>
  void RegisterFactory(std::function<std::unique_ptr<View>(Model&)> make,
                       Lifetime lifetime = Lifetime::PerRun) {
    Entry& entry = entries_[typeid(Model)];
    entry.lifetime = lifetime;
    entry.make = [make](DialogModel& dialog) -> std::unique_ptr<WindowView> {
      return std::make_unique<WidgetView<View>>(make(static_cast<Model&>(dialog)));
    };
  }

  // A new view of the model; nothing when its kind has none.
  std::unique_ptr<WindowView> Make(DialogModel& model) const {
    const auto it = entries_.find(typeid(model));
    if (it == entries_.end()) return nullptr;
    return it->second.make(model);
  }
  bool Keeps(const DialogModel& model) const {
    const auto it = entries_.find(typeid(model));
    return it != entries_.end() && it->second.lifetime == Lifetime::Kept;
  }

 private:
  struct Entry {
    Factory make;
    Lifetime lifetime = Lifetime::PerRun;
  };
  std::map<std::type_index, Entry> entries_;
};

}  // namespace merro::qt
