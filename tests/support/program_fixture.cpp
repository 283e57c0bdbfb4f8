#include "tests/support/program_fixture.h"

#include "tests/support/modal.h"

#include <QTest>
#include <QTimer>

void ProgramTest::SetUp()
{
    ErrorRecorder::messages().clear();
    ASSERT_TRUE(folder.isValid());
    windows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.path() + "/", "http://home.test", "http://banners.test"});
    form = windows->Form1.get();
}

void ProgramTest::TearDown()
{
    windows.reset();
}

void ProgramTest::start()
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Timer1->isActive(); }, 2000));
}

void ProgramTest::setImageCopy(const QImage& image)
{
    form->imageCopy = image.convertToFormat(QImage::Format_RGB32);
}
