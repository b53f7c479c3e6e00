// The help viewer on Qt: a window with the help file's contents, index and full-text search
// beside the page on show, read through Qt's help engine.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/help_viewer.h"

class QHelpEngine;

namespace merro::qt {

// Shows the pages of the help engine; other addresses go to `onExternalLink`.
class HelpBrowser final : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);
  void SetEngine(QHelpEngine* engine) { engine_ = engine; }
  QVariant loadResource(int type, const QUrl& name) override;
  std::function<void(const QUrl&)> onExternalLink;

 private:
  QHelpEngine* engine_ = nullptr;
};

class HelpWindow final : public QWidget {
 public:
  // `collectionFile` is the help engine's own file, which it writes; `helpFile` the help to show.
  HelpWindow(const std::string& collectionFile, const std::string& helpFile);
  ~HelpWindow() override;

  // False when the help file could not be read; the window then says so in its page.
  bool HelpLoaded() const { return loaded_; }
  const std::string& HelpFile() const { return helpFile_; }

  void ShowContents();
  void ShowIndex(const std::string& partialKey);
  void ShowSearch();
  void ShowTopic(const std::string& topic);

  QTabWidget& Tabs() { return tabs_; }
  HelpBrowser& Browser() { return browser_; }
  QLineEdit& IndexFilter() { return *indexFilter_; }
  QHelpEngine* Engine() { return engine_.get(); }

 private:
  bool Load();
  void ShowMissing(const char* reason);
  void Open(const QUrl& url);
  void Present();
  // The contents pane wide enough for the tree's widest entry, within half the window.
  void WidenForContents();

  std::string collectionFile_;
  std::string helpFile_;
  std::unique_ptr<QHelpEngine> engine_;
  bool loaded_ = false;
  bool placed_ = false;
  QSplitter splitter_{this};
  QTabWidget tabs_;
  QLineEdit* indexFilter_ = new QLineEdit(this);  // lives in the index tab, which owns it
  HelpBrowser browser_;
};

// The HelpViewer of the program: one help window, made on the first request and closed with the
// program. The help engine's file goes into `writableDir`.
class QtHelpViewer final : public HelpViewer {
 public:
  explicit QtHelpViewer(std::string writableDir);
  ~QtHelpViewer() override;

  void ShowContents(const std::string& helpFile) override;
  void ShowIndex(const std::string& helpFile, const std::string& partialKey) override;
  void ShowTopic(const std::string& helpFile, const std::string& topic) override;
  void Close() override;

  // The window while it is open (for tests).
  HelpWindow* Window() { return window_.get(); }
  // Where the help pages' links to the web go.
  std::function<void(const std::string&)> onExternalLink;

 private:
  HelpWindow& WindowFor(const std::string& helpFile);
  std::string writableDir_;
  std::unique_ptr<HelpWindow> window_;
};

}  // namespace merro::qt
