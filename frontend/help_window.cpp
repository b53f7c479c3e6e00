// The help window: Qt's help engine over the compressed help file, with our own window around
// its contents, index and search widgets.
#include "frontend/help_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "frontend/help_window_messages.h"
#include "frontend/qt_convert.h"
#include "help/help_topics.h"

namespace merro::qt {

namespace {

constexpr int kWindowWidth = 860;
constexpr int kWindowHeight = 600;
constexpr int kNavigationWidth = 240;
constexpr int kNavigationSlack = 12;  // room around the tree's widest entry

QUrl TopicUrl(const std::string& topic) {
  return QUrl(
      QStringLiteral("qthelp://%1/%2/%3.html")
          .arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpFolder), ToQString(topic)));
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QLatin1String("qthelp") || url.isRelative()) {
      setSource(source().resolved(url));
    } else if (onExternalLink) {
      onExternalLink(url);
    }
  });
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (engine_ && name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const std::string& collectionFile, const std::string& helpFile)
    : QWidget(nullptr, Qt::Window), collectionFile_(collectionFile), helpFile_(helpFile) {
  setWindowTitle(QString::fromUtf8(text::kHelpTitle));
  resize(kWindowWidth, kWindowHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(&splitter_);
  splitter_.addWidget(&tabs_);
  splitter_.addWidget(&browser_);
  splitter_.setStretchFactor(1, 1);
  splitter_.setSizes({kNavigationWidth, kWindowWidth - kNavigationWidth});
  loaded_ = Load();
  // Escape and Ctrl+W close the help, as they close a viewer's window.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* shortcut = new QShortcut(keys, this);  // owned by the window
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &QWidget::close);
  }
}

HelpWindow::~HelpWindow() {
  // The engine's widgets live in the tabs; they go before the engine that feeds them.
  while (tabs_.count() > 0) {
    QWidget* page = tabs_.widget(0);
    tabs_.removeTab(0);
    delete page;
  }
  browser_.SetEngine(nullptr);
}

bool HelpWindow::Load() {
  const QString helpFile = QFile::decodeName(helpFile_.c_str());
  if (!QFileInfo(helpFile).isFile()) {
    ShowMissing(text::kNoHelpFile);
    return false;
  }
  // The engine's own file is made afresh for each run, so that it always describes the help
  // file that is there now (a rebuilt or reinstalled one, or one in another place).
  const QString collection = QFile::decodeName(collectionFile_.c_str());
  QFile::remove(collection);
  engine_ = std::make_unique<QHelpEngine>(collection);
  // Qt's engine starts read-only, for collections installed by others; ours registers the file.
  engine_->setReadOnly(false);
  if (!engine_->setupData() || !engine_->registerDocumentation(helpFile) ||
      !engine_->registeredDocumentations().contains(QLatin1String(kHelpNamespace))) {
    engine_.reset();
    ShowMissing(text::kUnreadableHelpFile);
    return false;
  }
  browser_.SetEngine(engine_.get());

  QHelpContentWidget* contents = engine_->contentWidget();
  connect(contents, &QHelpContentWidget::linkActivated, this,
          [this](const QUrl& url) { Open(url); });
  // One click on an entry opens its page, as a link does.
  connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
    if (const QHelpContentItem* item = engine_->contentModel()->contentItemAt(at))
      Open(item->url());
  });
  // The tree shows where the page on show stands, however it was opened.
  const auto markPage = [contents](const QUrl& url) {
    const QModelIndex at = contents->indexOf(url);
    if (!at.isValid()) return;
    contents->setCurrentIndex(at);
    contents->scrollTo(at);
  };
  connect(&browser_, &QTextBrowser::sourceChanged, contents, markPage);
  // Every entry is shown whole: the column takes the widest one, the pane widens for it as far
  // as the page leaves room, and the tree scrolls sideways for the rest.
  contents->setTextElideMode(Qt::ElideNone);
  contents->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  contents->header()->setStretchLastSection(false);
  contents->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The contents are short: all of their entries are shown at once. Queued, so that the view has
  // taken the new contents before it is expanded.
  connect(
      engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
      [this, contents, markPage] {
        contents->expandAll();
        WidenForContents();
        // A page opened before the tree had its entries (the help key, on a window just made).
        markPage(browser_.source());
      },
      Qt::QueuedConnection);
  tabs_.addTab(contents, QString::fromUtf8(text::kContentsTab));

  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  auto* lookFor = new QLabel(QString::fromUtf8(text::kLookFor), indexPage);
  lookFor->setBuddy(indexFilter_);
  indexLayout->addWidget(lookFor);
  indexLayout->addWidget(indexFilter_);
  QHelpIndexWidget* index = engine_->indexWidget();
  indexLayout->addWidget(index);
  connect(indexFilter_, &QLineEdit::textChanged, index,
          [index](const QString& text) { index->filterIndices(text); });
  connect(indexFilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& link, const QString&) { Open(link.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& links, const QString&) {
            if (!links.isEmpty()) Open(links.first().url);
          });
  tabs_.addTab(indexPage, QString::fromUtf8(text::kIndexTab));

  QHelpSearchEngine* search = engine_->searchEngine();
  auto* searchPage = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(search->queryWidget());
  searchLayout->addWidget(search->resultWidget(), 1);
  connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
          [search] { search->search(search->queryWidget()->searchInput()); });
  connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
          [this](const QUrl& url) { Open(url); });
  tabs_.addTab(searchPage, QString::fromUtf8(text::kSearchTab));
  search->reindexDocumentation();
  return true;
}

void HelpWindow::WidenForContents() {
  QHelpContentWidget* contents = engine_->contentWidget();
  contents->resizeColumnToContents(0);
  const int wanted = contents->columnWidth(0) + contents->verticalScrollBar()->sizeHint().width() +
                     2 * contents->frameWidth() + kNavigationSlack;
  const int width = std::clamp(wanted, kNavigationWidth, splitter_.width() / 2);
  const QList<int> sizes = splitter_.sizes();
  if (sizes.size() == 2 && sizes[0] < width)
    splitter_.setSizes({width, std::max(0, sizes[0] + sizes[1] - width)});
}

void HelpWindow::ShowMissing(const char* reason) {
  tabs_.hide();
  browser_.setHtml(QStringLiteral("<h2>%1</h2><p>%2</p><p><b>%3</b></p><p>%4</p>")
                       .arg(QString::fromUtf8(text::kNoHelpHeading), QString::fromUtf8(reason),
                            QFile::decodeName(helpFile_.c_str()).toHtmlEscaped(),
                            QString::fromUtf8(text::kNoHelpAdvice)));
}

void HelpWindow::Open(const QUrl& url) {
  if (engine_) browser_.setSource(url);
}

void HelpWindow::Present() {
  // The first time it is shown the window goes to the middle of the screen.
  if (!placed_) {
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
  }
  // Over a modal dialog (the help key of the Pass Code box) the window is modal itself, or it
  // could not be used until the dialog closes.
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() != wanted) {
    hide();
    setWindowModality(wanted);
  }
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowContents() {
  if (loaded_) {
    tabs_.setCurrentIndex(0);
    Open(TopicUrl(kContentsTopic));
  }
  Present();
}

void HelpWindow::ShowIndex(const std::string& partialKey) {
  if (loaded_) {
    tabs_.setCurrentIndex(1);
    indexFilter_->setText(ToQString(partialKey));
    engine_->indexWidget()->filterIndices(indexFilter_->text());
    if (browser_.source().isEmpty()) Open(TopicUrl(kContentsTopic));
  }
  Present();
  if (loaded_) indexFilter_->setFocus();
}

void HelpWindow::ShowSearch() {
  if (loaded_) tabs_.setCurrentIndex(2);
  Present();
}

void HelpWindow::ShowTopic(const std::string& topic) {
  if (loaded_) Open(TopicUrl(topic));
  Present();
}

QtHelpViewer::QtHelpViewer(std::string writableDir) : writableDir_(std::move(writableDir)) {}
QtHelpViewer::~QtHelpViewer() = default;

HelpWindow& QtHelpViewer::WindowFor(const std::string& helpFile) {
  if (!window_ || window_->HelpFile() != helpFile) {
    window_ = std::make_unique<HelpWindow>(writableDir_ + "Mero.qhc", helpFile);
    window_->Browser().onExternalLink = [this](const QUrl& url) {
      if (onExternalLink) onExternalLink(url.toString().toStdString());
    };
  }
  return *window_;
}

void QtHelpViewer::ShowContents(const std::string& helpFile) { WindowFor(helpFile).ShowContents(); }

void QtHelpViewer::ShowIndex(const std::string& helpFile, const std::string& partialKey) {
  WindowFor(helpFile).ShowIndex(partialKey);
}

void QtHelpViewer::ShowTopic(const std::string& helpFile, const std::string& topic) {
  WindowFor(helpFile).ShowTopic(topic);
}

void QtHelpViewer::Close() { window_.reset(); }

}  // namespace merro::qt
