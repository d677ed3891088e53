// The edit field: typing with limits, filters and validation, editing keys, the cursor,
// scrolling, password display and every text encoding.
#include <string>
#include <vector>

#include "engine/render/KText.h"
#include "engine/ui/KUIEditField.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

constexpr int kLeft = 0, kRight = 3, kBackspace = 22, kDelete = 95;

class EditFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = new KUIEditField(nullptr);
        field->setPosition(100, 100);
        field->setSize(200, 30);
        field->setFont(&face);
        focus();
        messages.clear();
    }
    void focus() {
        press(295, 115);  // right of any text: the cursor stays
        release(295, 115);
    }
    void type(const std::u32string& text) {
        for (char32_t c : text) typeChar(static_cast<uint32_t>(c));
    }
    std::u32string text() const { return RecordingFace::decode(face.encoding, field->getText()); }
    // The edit-text draws of one frame (update first, as the game loop does).
    std::vector<TextDraw> drawn() {
        frame(16);
        face.draws.clear();
        drawFrame();
        return face.draws;
    }
    std::vector<Draw> fills() const {
        std::vector<Draw> out;
        for (const Draw& d : shared->draws)
            if (d.op == "fill") out.push_back(d);
        return out;
    }
    RecordingFace face;
    KUIEditField* field = nullptr;
};

TEST_F(EditFieldTest, TheSixteenthCharacterOfAFieldOfFifteenIsDropped) {
    field->setMaxLength(15);
    type(U"abcdefghijklmno");
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHANGED), 15);
    EXPECT_TRUE(typeChar('p'));
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHAR), 16);
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHANGED), 15);
    EXPECT_EQ(std::string(field->getText()), "abcdefghijklmno");
}

TEST_F(EditFieldTest, EnterValidatesAndDropsTheFocusWithoutInsertingAnything) {
    type(U"ab");
    messages.clear();
    ASSERT_EQ(KUIElement::getFocusedElement(), field);
    EXPECT_FALSE(face.hasChar(13));  // Enter has no glyph and still validates
    EXPECT_TRUE(typeChar(13));
    EXPECT_EQ(codes(), (std::vector<int32_t>{K_UIEDITFIELD_MSG_CHAR, K_UIEDITFIELD_MSG_VALIDATED}));
    EXPECT_EQ(messages[0].param, 13);
    EXPECT_EQ(KUIElement::getFocusedElement(), nullptr);
    EXPECT_EQ(std::string(field->getText()), "ab");
    // Without the focus the next characters go nowhere; a line feed validates too.
    EXPECT_FALSE(typeChar('c'));
    field->setFocus();
    messages.clear();
    typeChar(10);
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_VALIDATED), 1);
}

TEST_F(EditFieldTest, TheOwnerMayDropOrReplaceTypedCharacters) {
    answer = [](KUIMessage* m) {
        if (m->nMessage != K_UIEDITFIELD_MSG_CHAR) return;
        if (m->nParam == 'x') m->nResult = 0;
        if (m->nParam == 'y') m->nResult = 'Z';
    };
    type(U"axyb");
    EXPECT_EQ(std::string(field->getText()), "aZb");
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHANGED), 3);
}

TEST_F(EditFieldTest, ControlPrivateAndGlyphlessCharactersAreSwallowed) {
    face.missing = {'q'};
    for (uint32_t c : {7u, 27u, 127u, 0xE000u, 0xF8FFu, uint32_t('q')}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(typeChar(c));
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(std::string(field->getText()), "");
}

TEST_F(EditFieldTest, PasswordModeShowsOneMaskPerCharacter) {
    field->setPasswordMode(true, '*');
    type(U"hello");
    const std::vector<TextDraw> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].text, U"*****");
    EXPECT_EQ(std::string(field->getText()), "hello");
    keyDown(kBackspace);
    EXPECT_EQ(drawn()[0].text, U"****");
}

TEST_F(EditFieldTest, ClickingOnACharacterPutsTheCursorThere) {
    field->setText("abcdef");
    press(125, 110);  // local x 25: the third character
    release(125, 110);
    typeChar('X');
    EXPECT_EQ(std::string(field->getText()), "abXcdef");
    press(250, 110);  // past the text: the cursor stays after the X
    release(250, 110);
    typeChar('Y');
    EXPECT_EQ(std::string(field->getText()), "abXYcdef");
}

TEST_F(EditFieldTest, EditingKeysMoveAndDelete) {
    field->setText("abc");
    keyDown(kLeft);  // already at 0
    keyDown(kRight);
    keyDown(kRight);
    messages.clear();
    EXPECT_FALSE(keyDown(kBackspace));  // key events are not consumed
    EXPECT_EQ(std::string(field->getText()), "ac");
    keyDown(kDelete);
    EXPECT_EQ(std::string(field->getText()), "a");
    keyDown(kDelete);  // nothing left to delete at the end: still reported
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHANGED), 3);
    keyDown(kBackspace);
    keyDown(kBackspace);  // at 0: nothing
    EXPECT_EQ(std::string(field->getText()), "");
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHANGED), 4);
}

TEST_F(EditFieldTest, SettingALongTextKeepsTheMaximum) {
    const std::string long300(300, 'w');
    field->setText(long300.c_str());
    EXPECT_EQ(std::string(field->getText()), long300.substr(0, 260));
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_CHANGED), 1);
    for (int i = 0; i < 300; i++) keyDown(kRight);
    typeChar('x');  // full: dropped
    EXPECT_EQ(std::string(field->getText()).size(), 260u);
    field->setMaxLength(100);  // a smaller maximum cuts the text and pulls the cursor back
    EXPECT_EQ(std::string(field->getText()).size(), 100u);
    keyDown(kBackspace);
    EXPECT_EQ(std::string(field->getText()).size(), 99u);
    field->setMaxLength(400);  // the buffers grow
    const std::string long500(500, 'v');
    field->setText(long500.c_str());
    EXPECT_EQ(std::string(field->getText()), long500.substr(0, 400));
    field->setMaxLength(-3);
    EXPECT_EQ(std::string(field->getText()), "");
}

TEST_F(EditFieldTest, SettingATextWithoutAFontIsLoggedAndIgnored) {
    auto* bare = new KUIEditField(nullptr);
    bare->setText("lost");
    EXPECT_TRUE(testsupport::logHas("UI: KUIEditField::setText() called without a font set"));
    EXPECT_EQ(std::string(bare->getText()), "");
    EXPECT_TRUE(messages.empty());
}

// Limits count characters: multi-unit characters are never cut, and wide encodings have room.
TEST_F(EditFieldTest, LimitsCountCharactersInEveryEncoding) {
    face.encoding = K_ENCODING_UTF8;
    field->setMaxLength(5);
    field->setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // seven e-acute
    EXPECT_EQ(text(), U"\u00e9\u00e9\u00e9\u00e9\u00e9");
    field->setText("abcd\xF0\x9F\x98\x80\xF0\x9F\x98\x80");  // a four-byte character at the cut
    EXPECT_EQ(text(), U"abcd\U0001F600");
    field->setText("");
    type(U"\u00e9\u00e8\U0001F600xyz");
    EXPECT_EQ(text(), U"\u00e9\u00e8\U0001F600xy");

    face.encoding = K_ENCODING_UCS4;
    field->setMaxLength(260);
    std::u32string wide(300, U'\U0001F600');
    field->setText(reinterpret_cast<const char*>(wide.c_str()));
    EXPECT_EQ(text(), wide.substr(0, 260));
    field->setText(reinterpret_cast<const char*>(U""));
    type(std::u32string(270, U'k'));
    EXPECT_EQ(text(), std::u32string(260, U'k'));

    for (int encoding : {K_ENCODING_WIDE, K_ENCODING_UTF16_LE}) {
        SCOPED_TRACE(encoding);
        face.encoding = encoding;
        field->setMaxLength(3);
        const char16_t pairs[] = u"\U0001F600\U0001F601\U0001F602\U0001F603";
        field->setText(reinterpret_cast<const char*>(pairs));
        EXPECT_EQ(text(), U"\U0001F600\U0001F601\U0001F602");
    }
}

TEST_F(EditFieldTest, TheFocusedFieldDrawsItsCursorBlock) {
    field->setText("abcd");
    keyDown(kRight);
    std::vector<TextDraw> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].cursor, 1);
    std::vector<Draw> f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].dst[0], 10);
    EXPECT_EQ(f[0].dst[1], 0);
    EXPECT_EQ(f[0].dst[2], 20);
    EXPECT_EQ(f[0].dst[3], 30);
    EXPECT_FLOAT_EQ(f[0].color[2], 1);
    EXPECT_FLOAT_EQ(f[0].color[3], 0.3f);
    const Point p = toScreen(f[0].view, f[0].dst[0], f[0].dst[1]);
    EXPECT_NEAR(p.x, 110, 1e-4);
    EXPECT_NEAR(p.y, 100, 1e-4);
    EXPECT_FLOAT_EQ(face.color[0], 1);

    field->validate();  // loses the focus: no cursor
    d = drawn();
    EXPECT_EQ(d[0].cursor, -1);
    EXPECT_TRUE(fills().empty());
}

TEST_F(EditFieldTest, AnOutlineDrawsItsPassesAndWidensTheCursorWithinTheArea) {
    field->setTextArea(true, -5, 2, 500, 28);  // clamped into the element: 0..200 by 2..28
    field->setOutlineSize(1);
    field->setOutlineColor(0, 0, 0, 1);
    field->setText("ab");
    std::vector<TextDraw> d = drawn();
    ASSERT_EQ(d.size(), 9u);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(d[i].cursor, -1);
        EXPECT_FLOAT_EQ(d[i].color[0], 0);
    }
    // The widened cursor cell at 0 scrolled the text one pixel right, so the outline fits.
    EXPECT_EQ(d[0].scrollX, 0);
    EXPECT_EQ(d[0].scrollY, -1);
    EXPECT_EQ(d[8].scrollX, 1);
    EXPECT_EQ(d[8].x1, 0);
    EXPECT_EQ(d[8].x2, 200);
    EXPECT_EQ(d[8].y1, 2);
    EXPECT_EQ(d[8].y2, 28);
    const std::vector<Draw> f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].dst[0], 0);   // max(area left, 1 - 1)
    EXPECT_EQ(f[0].dst[2], 12);  // 11 + 1
    EXPECT_EQ(f[0].dst[1], 2);
}

TEST_F(EditFieldTest, ScrollingKeepsTheCursorInTheAreaEasingOverTheLastPixels) {
    field->setSize(100, 30);
    field->setText(std::string(30, 'a').c_str());
    for (int i = 0; i < 30; i++) keyDown(kRight);
    // The cursor cell (at the terminator) spans 300..310: 210 pixels beyond the right edge.
    std::vector<float> scrolls;
    for (int i = 0; i < 8; i++) scrolls.push_back(-drawn()[0].scrollX);
    EXPECT_FLOAT_EQ(scrolls[0], 198);         // down to 12 pixels at once
    EXPECT_FLOAT_EQ(scrolls[1], 199.5f);      // then an eighth of 12
    EXPECT_FLOAT_EQ(scrolls[2], 200.8125f);   // of 10.5, and so on while 8 or more are left
    EXPECT_FLOAT_EQ(scrolls[3], 201.9609375f);
    EXPECT_NEAR(scrolls[4], 202.96582f, 1e-4);
    EXPECT_FLOAT_EQ(scrolls[5], 210);         // below 8: the rest at once
    EXPECT_FLOAT_EQ(scrolls[7], 210);
    for (int i = 0; i < 30; i++) keyDown(kLeft);
    EXPECT_FLOAT_EQ(-drawn()[0].scrollX, 12);  // back to the start, the last 12 pixels eased
}

// The same field over the engine's bitmap font.
TEST_F(EditFieldTest, WorksWithTheEngineFont) {
    std::vector<KTextGlyph> glyphs;
    for (uint32_t c = 32; c < 127; c++) {
        KTextGlyph g{};
        g.nCode = c;
        g.nX2 = 7;
        g.nY2 = 15;
        g.nAdvance = 8;
        g.nLineHeight = 16;
        glyphs.push_back(g);
    }
    glyphs.push_back(KTextGlyph{});
    KText font;
    font.setGlyphTable(glyphs.data());
    field->setFont(&font);
    type(U"hello");
    typeChar(0x263A);  // no glyph
    EXPECT_EQ(std::string(field->getText()), "hello");
    press(100 + 8 * 2 + 3, 110);  // on the first l
    release(100 + 8 * 2 + 3, 110);
    typeChar('L');
    EXPECT_EQ(std::string(field->getText()), "heLllo");
    frame(16);
    drawFrame();
    const std::vector<Draw> f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].dst[0], 24);  // the cursor cell, on the character after the L
    EXPECT_EQ(f[0].dst[2], 32);
    typeChar(13);
    EXPECT_EQ(count(K_UIEDITFIELD_MSG_VALIDATED), 1);
    field->setFont(nullptr);
}

}  // namespace
}  // namespace uitest
