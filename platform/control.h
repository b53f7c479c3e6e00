// The model of one window control or menu item: the states a view draws and the core reads back.
#pragma once

#include <functional>
#include <string>

namespace merro {

// A control's observable state. The core changes it through the setters; a view that wants to
// follow the changes at once (the Qt layer) installs `onChange`, tests simply read the values.
class Control {
 public:
  Control() = default;
  explicit Control(std::string name, std::string caption = {})
      : name_(std::move(name)), caption_(std::move(caption)) {}

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Tag() const { return tag_; }
  bool Enabled() const { return enabled_; }
  bool Visible() const { return visible_; }
  bool Checked() const { return checked_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetCaption(std::string caption) { Change(caption_, std::move(caption)); }
  void SetTag(std::string tag) { Change(tag_, std::move(tag)); }
  void SetEnabled(bool on) { Change(enabled_, on); }
  void SetVisible(bool on) { Change(visible_, on); }
  void SetChecked(bool on) { Change(checked_, on); }
  void Move(int left, int top) {
    if (left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    Notify();
  }
  void Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Notify();
  }

  std::function<void(const Control&)> onChange;

 private:
  template <typename T, typename U>
  void Change(T& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    Notify();
  }
  void Notify() {
    if (onChange) onChange(*this);
  }

  std::string name_;
  std::string caption_;
  std::string tag_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace merro
