// The built-in Russian translation: it loads, switches the texts that code
// composes, and switching back restores English.
#include "app/InterfaceLanguage.h"
#include "editor/StatusTexts.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tessaly;

TEST(InterfaceLanguage, RussianTextsComeFromTheBuiltInTranslation)
{
    ASSERT_TRUE(QFile::exists(RussianTranslationPath()));
    // Later tests expect English even when a check here fails.
    struct BackToEnglish {
        ~BackToEnglish() { SetInterfaceLanguage(InterfaceLanguage::English); }
    } restore;
    AnimationDocument doc;
    test::fillDocument(doc, 3, 10, 10);
    doc.setCurrentIndex(1);

    ASSERT_TRUE(SetInterfaceLanguage(InterfaceLanguage::Russian));
    EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::Russian);
    StatusTexts russian = StatusTexts::build(doc);
    EXPECT_EQ(russian.version, "Версия GIF: GIF89a");
    EXPECT_EQ(russian.frameCount, "Количество фреймов: 3");
    EXPECT_EQ(russian.length, "Продолжительность: 0.30 сек");
    EXPECT_EQ(russian.frameNumber, "Фрейм № 2 из 3");
    EXPECT_EQ(ThumbnailTexts::delayText(30), "0,30 сек");

    ASSERT_TRUE(SetInterfaceLanguage(InterfaceLanguage::English));
    EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::English);
    EXPECT_EQ(StatusTexts::build(doc).frameNumber, "Frame # 2 of 3");
    EXPECT_EQ(ThumbnailTexts::delayText(30), "0.30 sec") << "English writes a decimal point, as its status bar does";
}
