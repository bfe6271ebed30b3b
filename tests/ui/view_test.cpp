// The show's widget on its own: it shows the surface as it is while no
// presentation is around it, and hands dropped files on only once the drop
// is over, and only files the show can use.
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <cstring>
#include <memory>

#include "fake_platform.h"
#include "platform/key_state.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "show/show_core.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_seams_guard.h"
#include "view/zorvik3_view.h"

namespace {

struct BareView {
  explicit BareView(const TestDir& dir)
      : store(nullptr, dir.File("Zorvik.cfg").c_str()), view(&platform, &keys, &store) {
    // No intro: a stray timer tick must not start it in the middle of a test.
    view.Show().SkipIntro();
    view.resize(160, 120);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) qWarning("view not exposed");
    QCoreApplication::processEvents();
  }
  FakePlatform platform;
  KeyStateTracker keys;
  CProcessSupport store;
  CZorvik3View view;
};

// Drags `path` over the view and drops it; whether the view took the drag
// and the drop.
std::pair<bool, bool> Drop(CZorvik3View& view, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  const QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &drop);
  return {enter.isAccepted(), drop.isAccepted()};
}

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TestDir> m_dir;
  TestSeamsGuard m_seams;

 private slots:
  void init() {
    m_dir = std::make_unique<TestDir>();
    m_seams.SetProgramDir(m_dir->Path());
  }
  void cleanup() {
    m_seams.Restore();
    m_dir.reset();
  }

  void withoutPresentationShowsTheSurface() {
    BareView rig(*m_dir);
    rig.view.DrawNow();
    const DrawSurface& s = rig.view.Show().Surface();
    QCOMPARE(QSize(s.Width(), s.Height()), rig.view.size());
    const QImage shown = rig.view.grab().toImage().convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < s.Height(); ++y)
      QVERIFY(std::memcmp(shown.constScanLine(y), s.Pixel(0, y), static_cast<size_t>(s.Width()) * 3) == 0);
  }

  void dropsAreHandedOnAfterTheDrop_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("list") << "quiz.zvl" << true;
    QTest::newRow("picture") << "bild.JPG" << true;
    QTest::newRow("anything else") << "notiz.txt" << false;
  }
  void dropsAreHandedOnAfterTheDrop() {
    QFETCH(QString, name);
    QFETCH(bool, taken);
    BareView rig(*m_dir);
    const std::string path = m_dir->File(name.toStdString());
    // Nobody takes them: the view refuses every drop.
    QCOMPARE(Drop(rig.view, path), std::make_pair(false, false));

    std::vector<std::vector<std::string>> handed;
    rig.view.onFilesDropped = [&handed](const std::vector<std::string>& paths) { handed.push_back(paths); };
    QCOMPARE(Drop(rig.view, path), std::make_pair(taken, taken));
    QVERIFY(handed.empty());  // the file manager is not kept waiting
    QCoreApplication::processEvents();
    QCOMPARE(handed, taken ? std::vector<std::vector<std::string>>{{path}} : std::vector<std::vector<std::string>>{});
    QVERIFY(rig.platform.boxes.empty() && rig.platform.dialogs.empty());
  }
};

QTEST_MAIN(ViewTest)
#include "view_test.moc"
