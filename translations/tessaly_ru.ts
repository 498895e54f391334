<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>OpenAnimation</name>
        <message>
            <source>Cannot read the GIF file %1: %2</source>
            <translation>Невозможно прочитать GIF-файл %1: %2</translation>
        </message>
        <message>
            <source>The picture %1 is too large (%2 x %3 pixels); at most %4 megapixels can be opened.</source>
            <translation>Изображение %1 слишком велико (%2 x %3 пикселей); можно открыть не более %4 мегапикселей.</translation>
        </message>
        <message>
            <source>Cannot read the picture %1: %2</source>
            <translation>Невозможно прочитать изображение %1: %2</translation>
        </message>
        <message>
            <source>The picture %1 is too large.</source>
            <translation>Изображение %1 слишком велико.</translation>
        </message>
        <message>
            <source>The file %1 does not exist.</source>
            <translation>Файл %1 не существует.</translation>
        </message>
    </context>
    <context>
        <name>OpenProjectDocument</name>
        <message>
            <source>The file "%1" does not exist.</source>
            <translation>Файл «%1» не существует.</translation>
        </message>
        <message>
            <source>The file "%1" cannot be read.</source>
            <translation>Файл «%1» невозможно прочитать.</translation>
        </message>
        <message>
            <source>Project files cannot be opened yet in this version of the editor.
The file "%1" was not opened.</source>
            <translation>Эта версия редактора пока не умеет открывать файлы проектов.
Файл «%1» не открыт.</translation>
        </message>
    </context>
    <context>
        <name>PictureReader</name>
        <message>
            <source>The PCX data cannot be read from this source.</source>
            <translation>Данные PCX невозможно прочитать из этого источника.</translation>
        </message>
        <message>
            <source>The PCX header is incomplete.</source>
            <translation>Заголовок PCX неполон.</translation>
        </message>
        <message>
            <source>This is not a PCX picture.</source>
            <translation>Это не изображение PCX.</translation>
        </message>
        <message>
            <source>The PCX picture window is empty (from %1, %2 to %3, %4).</source>
            <translation>Окно изображения PCX пусто (от %1, %2 до %3, %4).</translation>
        </message>
        <message>
            <source>PCX pictures with %1 planes of %2 bits are not supported.</source>
            <translation>Изображения PCX с %1 плоскостями по %2 бит не поддерживаются.</translation>
        </message>
        <message>
            <source>The PCX scan lines hold %1 bytes; a width of %2 pixels needs %3.</source>
            <translation>Строки развёртки PCX содержат %1 байт; для ширины %2 пикселей нужно %3.</translation>
        </message>
        <message>
            <source>There is not enough memory for a picture of %1 x %2 pixels.</source>
            <translation>Недостаточно памяти для изображения %1 x %2 пикселей.</translation>
        </message>
        <message>
            <source>The PCX pixel data cannot be read.</source>
            <translation>Данные пикселей PCX невозможно прочитать.</translation>
        </message>
        <message>
            <source>The PCX pixel data ends in scan line %1 of %2.</source>
            <translation>Данные пикселей PCX обрываются на строке %1 из %2.</translation>
        </message>
        <message>
            <source>The picture is too large (%1 x %2 pixels); at most %3 pixels can be opened.</source>
            <translation>Изображение слишком велико (%1 x %2 пикселей); можно открыть не более %3 пикселей.</translation>
        </message>
        <message>
            <source>multichannel</source>
            <translation>многоканальный</translation>
        </message>
        <message>
            <source>Lab</source>
            <translation>Lab</translation>
        </message>
        <message>
            <source>The PSD data cannot be read from this source.</source>
            <translation>Данные PSD невозможно прочитать из этого источника.</translation>
        </message>
        <message>
            <source>The PSD header is incomplete.</source>
            <translation>Заголовок PSD неполон.</translation>
        </message>
        <message>
            <source>This is not a PSD picture.</source>
            <translation>Это не изображение PSD.</translation>
        </message>
        <message>
            <source>PSD version %1 is not supported.</source>
            <translation>Версия PSD %1 не поддерживается.</translation>
        </message>
        <message>
            <source>The PSD file declares %1 channels; 1 to %2 are possible.</source>
            <translation>Файл PSD объявляет %1 каналов; возможно от 1 до %2.</translation>
        </message>
        <message>
            <source>The PSD picture is empty (%1 x %2 pixels).</source>
            <translation>Изображение PSD пусто (%1 x %2 пикселей).</translation>
        </message>
        <message>
            <source>The PSD picture size %1 x %2 is beyond what the format allows.</source>
            <translation>Размер изображения PSD %1 x %2 превышает допустимый форматом.</translation>
        </message>
        <message>
            <source>PSD pictures with 32 bits per channel are not supported.</source>
            <translation>Изображения PSD с 32 битами на канал не поддерживаются.</translation>
        </message>
        <message>
            <source>A PSD depth of %1 bits per channel is not possible.</source>
            <translation>Глубина PSD %1 бит на канал невозможна.</translation>
        </message>
        <message>
            <source>A PSD bitmap must have 1 bit per pixel, not %1.</source>
            <translation>Битовое изображение PSD должно иметь 1 бит на пиксель, а не %1.</translation>
        </message>
        <message>
            <source>An indexed PSD picture must have 8 bits per pixel, not %1.</source>
            <translation>Индексированное изображение PSD должно иметь 8 бит на пиксель, а не %1.</translation>
        </message>
        <message>
            <source>PSD pictures in %1 colour are not supported.</source>
            <translation>Изображения PSD в цветовом режиме «%1» не поддерживаются.</translation>
        </message>
        <message>
            <source>The PSD colour mode %1 is unknown.</source>
            <translation>Цветовой режим PSD %1 неизвестен.</translation>
        </message>
        <message>
            <source>Only PSD bitmaps can have 1 bit per pixel.</source>
            <translation>Только битовые изображения PSD могут иметь 1 бит на пиксель.</translation>
        </message>
        <message>
            <source>The PSD picture has %1 channels; its colour mode needs %2.</source>
            <translation>В изображении PSD %1 каналов; его цветовому режиму нужно %2.</translation>
        </message>
        <message>
            <source>The PSD colour mode data is longer than the file.</source>
            <translation>Данные цветового режима PSD длиннее файла.</translation>
        </message>
        <message>
            <source>The indexed PSD picture has no complete palette.</source>
            <translation>У индексированного изображения PSD нет полной палитры.</translation>
        </message>
        <message>
            <source>The PSD image resources are longer than the file.</source>
            <translation>Ресурсы изображения PSD длиннее файла.</translation>
        </message>
        <message>
            <source>The PSD layer section is longer than the file.</source>
            <translation>Раздел слоёв PSD длиннее файла.</translation>
        </message>
        <message>
            <source>The PSD file has no merged image data.</source>
            <translation>В файле PSD нет сведённого изображения.</translation>
        </message>
        <message>
            <source>ZIP-compressed PSD image data is not supported.</source>
            <translation>Данные изображения PSD со сжатием ZIP не поддерживаются.</translation>
        </message>
        <message>
            <source>The PSD compression method %1 is unknown.</source>
            <translation>Метод сжатия PSD %1 неизвестен.</translation>
        </message>
        <message>
            <source>The PSD image data ends before the last row.</source>
            <translation>Данные изображения PSD обрываются до последней строки.</translation>
        </message>
        <message>
            <source>The PSD row table is longer than the file.</source>
            <translation>Таблица строк PSD длиннее файла.</translation>
        </message>
        <message>
            <source>Row %1 of PSD channel %2 is damaged.</source>
            <translation>Строка %1 канала PSD %2 повреждена.</translation>
        </message>
    </context>
    <context>
        <name>StatusTexts</name>
        <message>
            <source>GIF version: %1</source>
            <translation>Версия GIF: %1</translation>
        </message>
        <message>
            <source>Frames count: %1</source>
            <translation>Количество фреймов: %1</translation>
        </message>
        <message>
            <source>Length: %1 sec</source>
            <translation>Продолжительность: %1 сек</translation>
        </message>
        <message>
            <source>#</source>
            <extracomment>The sign before the frame number; Russian uses "№".</extracomment>
            <translation>№</translation>
        </message>
        <message>
            <source>Frame %1 %2 of %3</source>
            <translation>Фрейм %1 %2 из %3</translation>
        </message>
    </context>
    <context>
        <name>ThumbnailTexts</name>
        <message>
            <source>%1 sec</source>
            <translation>%1 сек</translation>
        </message>
    </context>
    <context>
        <name>main</name>
        <message>
            <source>the running editor does not answer</source>
            <translation>запущенный редактор не отвечает</translation>
        </message>
        <message>
            <source>the command line is too long to hand to the running editor</source>
            <translation>командная строка слишком длинна, чтобы передать её запущенному редактору</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AboutForm</name>
        <message>
            <source>About</source>
            <translation>О программе</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AniProgressForm</name>
        <message>
            <source>Press Escape for cancel</source>
            <translation>Нажмите Escape для отмены</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AnimTextForm</name>
        <message>
            <source>Animated text insertion</source>
            <translation>Вставка анимированного текста</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AnimationPage</name>
        <message>
            <source>Animation size</source>
            <translation>Размер анимации</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>Ширина</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Высота</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Изменить</translation>
        </message>
        <message>
            <source>Changing the canvas size comes with the resize dialog in a later version</source>
            <translation>Изменение размера холста появится вместе с диалогом изменения размера в следующей версии</translation>
        </message>
        <message>
            <source>Background color</source>
            <translation>Цвет фона</translation>
        </message>
        <message>
            <source>Background color of the animation</source>
            <translation>Цвет фона анимации</translation>
        </message>
        <message>
            <source>Select...</source>
            <translation>Выбрать...</translation>
        </message>
        <message>
            <source>Choose the background color in the color dialog</source>
            <translation>Выбрать цвет фона в диалоге цветов</translation>
        </message>
        <message>
            <source>Loop</source>
            <translation>Повтор</translation>
        </message>
        <message>
            <source>Repeat forever</source>
            <translation>Повторять бесконечно</translation>
        </message>
        <message>
            <source>Repeat</source>
            <translation>Повторять</translation>
        </message>
        <message>
            <source>times</source>
            <translation>раз</translation>
        </message>
        <message>
            <source>Information</source>
            <translation>Информация</translation>
        </message>
        <message>
            <source>Aspect ratio</source>
            <translation>Соотношение сторон</translation>
        </message>
        <message>
            <source>Color resolution</source>
            <translation>Цветовое разрешение</translation>
        </message>
        <message>
            <source>Bits per pixel</source>
            <translation>Бит на пиксель</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Комментарий</translation>
        </message>
    </context>
    <context>
        <name>tessaly::DragDropForm</name>
        <message>
            <source>Dropped files</source>
            <translation>Перетащенные файлы</translation>
        </message>
    </context>
    <context>
        <name>tessaly::ExtDialogsForm</name>
        <message>
            <source>Operation</source>
            <translation>Операция</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FCEmbeddedForm1</name>
        <message>
            <source>Preview</source>
            <translation>Просмотр</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FrameOrderToolBar</name>
        <message>
            <source>Move left</source>
            <translation>Сдвинуть влево</translation>
        </message>
        <message>
            <source>Move the selected frames one place to the left</source>
            <translation>Сдвинуть выделенные фреймы на одну позицию влево</translation>
        </message>
        <message>
            <source>Move right</source>
            <translation>Сдвинуть вправо</translation>
        </message>
        <message>
            <source>Move the selected frames one place to the right</source>
            <translation>Сдвинуть выделенные фреймы на одну позицию вправо</translation>
        </message>
        <message>
            <source>Invert animation</source>
            <translation>Обратить анимацию</translation>
        </message>
        <message>
            <source>Reverse the order of all frames</source>
            <translation>Расположить все фреймы в обратном порядке</translation>
        </message>
        <message>
            <source>Invert selected</source>
            <translation>Обратить выделенные</translation>
        </message>
        <message>
            <source>Reverse the order of the selected frames</source>
            <translation>Расположить выделенные фреймы в обратном порядке</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FramePage</name>
        <message>
            <source>Frame size and position</source>
            <translation>Размер и положение фрейма</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>Ширина</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Высота</translation>
        </message>
        <message>
            <source>Horizontal position</source>
            <translation>Положение по горизонтали</translation>
        </message>
        <message>
            <source>Vertical position</source>
            <translation>Положение по вертикали</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Изменить</translation>
        </message>
        <message>
            <source>Changing the frame size comes with the resize dialog in a later version</source>
            <translation>Изменение размера фрейма появится вместе с диалогом изменения размера в следующей версии</translation>
        </message>
        <message>
            <source>Frame properties</source>
            <translation>Свойства фрейма</translation>
        </message>
        <message>
            <source>Disposal</source>
            <translation>Способ смены</translation>
        </message>
        <message>
            <source>Undefined</source>
            <translation>Не определено</translation>
        </message>
        <message>
            <source>Leave</source>
            <translation>Оставить как есть</translation>
        </message>
        <message>
            <source>Restore Background</source>
            <translation>Восстановить фон</translation>
        </message>
        <message>
            <source>Restore Previous</source>
            <translation>Восстановить предыдущий фрейм</translation>
        </message>
        <message>
            <source>Interlaced</source>
            <translation>Чересстрочный</translation>
        </message>
        <message>
            <source>Delay (1/100 sec)</source>
            <translation>Задержка (1/100 сек)</translation>
        </message>
        <message>
            <source>Transparency and palette</source>
            <translation>Прозрачность и палитра</translation>
        </message>
        <message>
            <source>Transparency</source>
            <translation>Прозрачность</translation>
        </message>
        <message>
            <source>Transparent color: the colors of this frame are listed when the list opens</source>
            <translation>Прозрачный цвет: цвета этого фрейма появляются в списке при его открытии</translation>
        </message>
        <message>
            <source>Color palette</source>
            <translation>Палитра цветов</translation>
        </message>
        <message>
            <source>Choose the transparent color in the color dialog</source>
            <translation>Выбрать прозрачный цвет в диалоге цветов</translation>
        </message>
        <message>
            <source>Choose transparent color into the image</source>
            <translation>Выбрать прозрачный цвет на изображении</translation>
        </message>
        <message>
            <source>Picking the color on the frame comes with the operation dialog in a later version</source>
            <translation>Выбор цвета на фрейме появится вместе с диалогом операций в следующей версии</translation>
        </message>
        <message>
            <source>Change palette</source>
            <translation>Изменить палитру</translation>
        </message>
        <message>
            <source>The palette page of the operation dialog comes in a later version</source>
            <translation>Страница палитры диалога операций появится в следующей версии</translation>
        </message>
        <message>
            <source>Frame comment</source>
            <translation>Комментарий фрейма</translation>
        </message>
        <message>
            <source>Delay</source>
            <translation>Задержка</translation>
        </message>
        <message>
            <source>Interlace</source>
            <translation>Чересстрочность</translation>
        </message>
        <message>
            <source>Palette</source>
            <translation>Палитра</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Применить</translation>
        </message>
        <message>
            <source>Apply to selected frames</source>
            <translation>Применить к выделенным фреймам</translation>
        </message>
        <message>
            <source>Apply to all</source>
            <translation>Применить ко всем</translation>
        </message>
        <message>
            <source>The frame has %1 colors; the first %2 are listed</source>
            <translation>Во фрейме %1 цветов; в списке первые %2</translation>
        </message>
    </context>
    <context>
        <name>tessaly::ImportVideoForm</name>
        <message>
            <source>Import video</source>
            <translation>Импорт видео</translation>
        </message>
    </context>
    <context>
        <name>tessaly::InfoForm</name>
        <message>
            <source>Question</source>
            <translation>Вопрос</translation>
        </message>
    </context>
    <context>
        <name>tessaly::InterfaceForm</name>
        <message>
            <source>Editor</source>
            <translation>Редактор</translation>
        </message>
        <message>
            <source>Animation</source>
            <translation>Анимация</translation>
        </message>
        <message>
            <source>Frame</source>
            <translation>Фрейм</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Настройки</translation>
        </message>
        <message>
            <source>The drawing tools come in a later version.</source>
            <translation>Инструменты рисования появятся в следующей версии.</translation>
        </message>
        <message>
            <source>Select all</source>
            <translation>Выделить все</translation>
        </message>
    </context>
    <context>
        <name>tessaly::MainForm</name>
        <message>
            <source>Lumatrix Tessaly</source>
            <translation>Lumatrix Tessaly</translation>
        </message>
    </context>
    <context>
        <name>tessaly::MasterBannerForm</name>
        <message>
            <source>Master of creation of animated banner</source>
            <translation>Мастер создания анимированного баннера</translation>
        </message>
    </context>
    <context>
        <name>tessaly::OpenDialogForm</name>
        <message>
            <source>Open</source>
            <translation>Открыть</translation>
        </message>
    </context>
    <context>
        <name>tessaly::OptionsPage</name>
        <message>
            <source>Options</source>
            <translation>Настройки</translation>
        </message>
        <message>
            <source>Language</source>
            <translation>Язык</translation>
        </message>
        <message>
            <source>Enable hints</source>
            <translation>Включить подсказки</translation>
        </message>
        <message>
            <source>Associate project files (*.tsproj) with program</source>
            <translation>Связать файлы проектов (*.tsproj) с программой</translation>
        </message>
        <message>
            <source>Automatic program update</source>
            <translation>Автоматическое обновление программы</translation>
        </message>
        <message>
            <source>Every week</source>
            <translation>Каждую неделю</translation>
        </message>
        <message>
            <source>Every 2 weeks</source>
            <translation>Каждые 2 недели</translation>
        </message>
        <message>
            <source>Every month</source>
            <translation>Каждый месяц</translation>
        </message>
        <message>
            <source>Start update</source>
            <translation>Обновить сейчас</translation>
        </message>
        <message>
            <source>This version has no updater</source>
            <translation>В этой версии нет программы обновления</translation>
        </message>
        <message>
            <source>These options are kept while the editor runs; saving them between runs, file association and updates come in a later version.</source>
            <translation>Эти настройки действуют, пока работает редактор; их сохранение между запусками, связь с файлами и обновления появятся в следующей версии.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::PlaybackBar</name>
        <message>
            <source>Play the current animation</source>
            <translation>Воспроизвести текущую анимацию</translation>
        </message>
        <message>
            <source>Stop the currently playing animation</source>
            <translation>Остановить воспроизведение анимации</translation>
        </message>
        <message>
            <source>Go to the previous frame</source>
            <translation>Перейти к предыдущему фрейму</translation>
        </message>
        <message>
            <source>Go to the first frame</source>
            <translation>Перейти к первому фрейму</translation>
        </message>
        <message>
            <source>Go to the last frame</source>
            <translation>Перейти к последнему фрейму</translation>
        </message>
        <message>
            <source>Go to the next frame</source>
            <translation>Перейти к следующему фрейму</translation>
        </message>
        <message>
            <source>Decrease</source>
            <translation>Уменьшить</translation>
        </message>
        <message>
            <source>Increase</source>
            <translation>Увеличить</translation>
        </message>
        <message>
            <source>Actual size</source>
            <translation>Реальный размер</translation>
        </message>
        <message>
            <source>100 %</source>
            <translation>100 %</translation>
        </message>
    </context>
    <context>
        <name>tessaly::SaveAsForm</name>
        <message>
            <source>Save as...</source>
            <translation>Сохранить как...</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TextPositionForm</name>
        <message>
            <source>Change text position</source>
            <translation>Изменить положение текста</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TransitionForm</name>
        <message>
            <source>Animation transition insertion</source>
            <translation>Вставка анимационного перехода</translation>
        </message>
    </context>
</TS>
