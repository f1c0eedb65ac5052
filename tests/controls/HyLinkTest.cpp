// Hyperlink label: which texts are opened (web addresses only), hover colours
// and the click.
#include "controls/HyLink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {
// One target case: the label text and the URL string LinkTarget must produce. An empty expected
// string means the text is refused.
struct LinkCase {
    const char* text;
    const char* opened;  // empty: refused
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << "Case: \"" << c.text << "\" -> ";
    if (*c.opened == '\0')
        *os << "refused";
    else
        *os << "opens \"" << c.opened << '"';
}
} // namespace

class HyLinkTarget : public testing::TestWithParam<LinkCase> {};

TEST_P(HyLinkTarget, OnlyWebAddressesAreOpened)
{
    // A refused text yields a URL whose string form is empty, which is what an empty expected
    // string is compared against.
    const QUrl url = CHyLink::LinkTarget(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(url.toString(), QString::fromUtf8(GetParam().opened)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HyLinkTarget,
    testing::Values(LinkCase{"http://example.com", "http://example.com"},
                    LinkCase{"https://example.com/help?page=2", "https://example.com/help?page=2"},
                    LinkCase{"  HTTPS://Example.COM/  ", "https://example.com/"},
                    LinkCase{"www.example.com", "http://www.example.com"},
                    LinkCase{"www.example.com:8080/a", "http://www.example.com:8080/a"},
                    LinkCase{"", ""}, LinkCase{"file:///etc/passwd", ""}, LinkCase{"/etc/passwd", ""},
                    LinkCase{"C:\\Windows\\system32\\calc.exe", ""}, LinkCase{"javascript:alert(1)", ""},
                    LinkCase{"mailto:someone@example.com", ""}, LinkCase{"ftp://example.com", ""},
                    LinkCase{"http://", ""}, LinkCase{"http://exa mple.com", ""},
                    LinkCase{"\\\\server\\share", ""}, LinkCase{"-n www.example.com", ""}));

namespace {

// Stands in for the desktop: records what would have been opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL the handler received, in arrival order.
    std::vector<QUrl> opened;
public slots:
    // This must be a slot, because setUrlHandler calls it by its name "open".
    void open(const QUrl& url) { opened.push_back(url); }
};

// While this object exists, http, https, file and javascript URLs go to the recorder, so anything
// the label opens is recorded instead of reaching the desktop.
struct DesktopStandIn {
    UrlRecorder recorder;
    DesktopStandIn()
    {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    // The handlers are removed in the destructor body. That body runs before the recorder member
    // is destroyed, so no handler ever points at a dead object.
    ~DesktopStandIn()
    {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
};

} // namespace

TEST(HyLink, ClickOpensTheWebAddress)
{
    DesktopStandIn desktop;
    CHyLink link;
    link.resize(200, 20);
    link.setText(QStringLiteral("https://example.com/"));
    // The point (10, 10) lies inside the 200 by 20 label; mouseClick sends both the press and the
    // release there.
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(desktop.recorder.opened.size(), 1u);
    EXPECT_EQ(desktop.recorder.opened[0], QUrl(QStringLiteral("https://example.com/")));
}

TEST(HyLink, OtherTextsAreNeverHandedOn)
{
    DesktopStandIn desktop;
    CHyLink link;
    link.resize(200, 20);
    // Each text, including the empty one, is checked two ways: OpenLink returns false, and a click
    // hands nothing to any handler.
    for (const char* text : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
        link.setText(QString::fromLatin1(text));
        EXPECT_FALSE(link.OpenLink());
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 10));
    }
    EXPECT_TRUE(desktop.recorder.opened.empty());
}

TEST(HyLink, ReleaseOutsideTheLabelOpensNothing)
{
    DesktopStandIn desktop;
    CHyLink link;
    link.resize(200, 20);
    link.setText(QStringLiteral("http://example.com"));
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(10, 10));
    // The press is inside the label, but the release at x 300 is past its 200-pixel width, so
    // nothing is opened.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_TRUE(desktop.recorder.opened.empty());
}

TEST(HyLink, HoverTurnsTheTextRedAndLeavingRestoresBlack)
{
    CHyLink link;
    link.resize(200, 20);
    link.setText(QStringLiteral("www.example.com"));
    EXPECT_TRUE(link.HasHandCursor());
    EXPECT_EQ(link.CurrentTextColor(), QColor(0, 0, 0));

    // The same enter event is used for both hovers. Its local, scene and global positions all sit
    // inside the label.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.IsHover());
    EXPECT_EQ(link.CurrentTextColor(), QColor(255, 0, 0));

    // Dragged off the label with the button held: the hover ends.
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 5), QPointF(250, 5), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&link, &move);
    EXPECT_FALSE(link.IsHover());
    EXPECT_EQ(link.CurrentTextColor(), QColor(0, 0, 0));

    // After re-entering, a plain Leave event also ends the hover.
    QApplication::sendEvent(&link, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.IsHover());
}

TEST(HyLink, PaintsItsOwnBackground)
{
    CHyLink link;
    link.resize(200, 20);
    link.setText(QStringLiteral("www.example.com"));
    // The label is grabbed on its own, without a parent, and its bottom-right corner is 229 grey,
    // so the label fills its own background.
    EXPECT_EQ(link.grab().toImage().pixelColor(199, 19), QColor(229, 229, 229));
}

#include "HyLinkTest.moc"
