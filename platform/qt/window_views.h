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

// Wraps a widget class that is built from its model; `run` and `show` say how it is shown.
template <typename View>
class WidgetView final : public WindowView {
 public:
  template <typename Model>
  explicit WidgetView(Model& model) : view_(model) {}
  QWidget& Widget() override { return view_; }
  View& Get() { return view_; }
  void RunModal() override {
    if constexpr (requires(View & v) { v.Run(); }) view_.Run();
  }
  void ShowModeless() override {
    if constexpr (requires(View & v) { v.ShowModeless(); })
      view_.ShowModeless();
    else
      WindowView::ShowModeless();
  }

 private:
  View view_;
};

class WindowViewRegistry {
 public:
  using Factory = std::function<std::unique_ptr<WindowView>(DialogModel&)>;

  // Views of `Model` are `View`s, made from the model (and prepared by `prepare`, if given).
  template <typename Model, typename View>
  void Register(std::function<void(View&)> prepare = {}) {
    factories_[typeid(Model)] = [prepare](DialogModel& model) -> std::unique_ptr<WindowView> {
      auto view = std::make_unique<WidgetView<View>>(static_cast<Model&>(model));
      if (prepare) prepare(view->Get());
      return view;
    };
  }

  // A new view of the model; nothing when its kind has none.
  std::unique_ptr<WindowView> Make(DialogModel& model) const {
    const auto it = factories_.find(typeid(model));
    if (it == factories_.end()) return nullptr;
    return it->second(model);
  }

 private:
  std::map<std::type_index, Factory> factories_;
};

}  // namespace merro::qt
