<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>AppendGifAsFrames</name>
        <message>
            <source>%1 frames of %2 x %3 pixels need more memory than an animation may use (%4 MB).</source>
            <translation>%1 фреймов размером %2 x %3 пикселей требуют больше памяти, чем может занять анимация (%4 МБ).</translation>
        </message>
        <message>
            <source>%1 frames of %2 x %3 pixels need about %4 MB, more memory than an animation may use (%5 MB).</source>
            <translation>%1 фреймов размером %2 x %3 пикселей требуют около %4 МБ — больше памяти, чем может занять анимация (%5 МБ).</translation>
        </message>
    </context>
    <context>
        <name>DesktopIntegration</name>
        <message>
            <source>Cannot start %1: %2</source>
            <translation>Не удалось запустить %1: %2</translation>
        </message>
        <message>
            <source>%1 did not finish.</source>
            <translation>%1 не завершил работу.</translation>
        </message>
        <message>
            <source>%1 failed (exit code %2): %3</source>
            <translation>Ошибка %1 (код завершения %2): %3</translation>
        </message>
        <message>
            <source>xdg-mime was not found; install the xdg-utils package to associate files.</source>
            <translation>xdg-mime не найден; установите пакет xdg-utils, чтобы связать файлы с программой.</translation>
        </message>
    </context>
    <context>
        <name>DropImport</name>
        <message>
            <source>The dropped picture is empty.</source>
            <translation>Перетащенное изображение пустое.</translation>
        </message>
        <message>
            <source>The dropped picture is too large (%1 x %2 pixels).</source>
            <translation>Перетащенное изображение слишком большое (%1 x %2 пикселей).</translation>
        </message>
        <message>
            <source>There is not enough memory for the dropped picture.</source>
            <translation>Для перетащенного изображения не хватает памяти.</translation>
        </message>
        <message>
            <source>There is not enough memory to add the frames; the animation is left as it was.</source>
            <translation>Не хватает памяти, чтобы добавить кадры; анимация оставлена без изменений.</translation>
        </message>
        <message>
            <source>There is not enough memory for the new animation; the animation is left as it was.</source>
            <translation>Не хватает памяти для новой анимации; анимация оставлена без изменений.</translation>
        </message>
        <message>
            <source>The animation was not replaced: %1</source>
            <translation>Анимация не заменена: %1</translation>
        </message>
    </context>
    <context>
        <name>FileFlows</name>
        <message>
            <source>Save changes to file</source>
            <translation>Сохранить изменения в файле</translation>
        </message>
        <message>
            <source>The animation has no GIF file name yet.</source>
            <translation>У анимации ещё нет имени файла GIF.</translation>
        </message>
        <message>
            <source>Cannot save %1: %2</source>
            <translation>Не удаётся сохранить %1: %2</translation>
        </message>
        <message>
            <source>%1 is not a picture or an animation the editor can read.</source>
            <translation>%1 — не изображение и не анимация, которые может прочитать редактор.</translation>
        </message>
        <message>
            <source>Save changes to the new animation?</source>
            <translation>Сохранить изменения в новой анимации?</translation>
        </message>
    </context>
    <context>
        <name>FileListTexts</name>
        <message>
            <source>%1 bytes</source>
            <translation>%1 байт</translation>
        </message>
        <message>
            <source>%1 KiB</source>
            <translation>%1 КиБ</translation>
        </message>
        <message>
            <source>%1 MiB</source>
            <translation>%1 МиБ</translation>
        </message>
        <message>
            <source>%1 GiB</source>
            <translation>%1 ГиБ</translation>
        </message>
        <message>
            <source>%1 TiB</source>
            <translation>%1 ТиБ</translation>
        </message>
        <message>
            <source>Folder</source>
            <translation>Папка</translation>
        </message>
        <message>
            <source>GIF image</source>
            <translation>Изображение GIF</translation>
        </message>
        <message>
            <source>PNG image</source>
            <translation>Изображение PNG</translation>
        </message>
        <message>
            <source>JPEG image</source>
            <translation>Изображение JPEG</translation>
        </message>
        <message>
            <source>BMP image</source>
            <translation>Изображение BMP</translation>
        </message>
        <message>
            <source>Icon</source>
            <translation>Значок</translation>
        </message>
        <message>
            <source>Cursor</source>
            <translation>Курсор</translation>
        </message>
        <message>
            <source>PSD image</source>
            <translation>Изображение PSD</translation>
        </message>
        <message>
            <source>PCX image</source>
            <translation>Изображение PCX</translation>
        </message>
    </context>
    <context>
        <name>FitLeverText</name>
        <message>
            <source>every 2nd frame dropped</source>
            <translation>отброшен каждый 2-й кадр</translation>
        </message>
        <message>
            <source>every 3rd frame dropped</source>
            <translation>отброшен каждый 3-й кадр</translation>
        </message>
        <message>
            <source>every %1th frame dropped</source>
            <translation>отброшен каждый %1-й кадр</translation>
        </message>
        <message>
            <source>lossy %1</source>
            <translation>с потерями %1</translation>
        </message>
        <message>
            <source>%1 colours</source>
            <translation>%1 цветов</translation>
        </message>
        <message>
            <source>no dithering</source>
            <translation>без дизеринга</translation>
        </message>
        <message>
            <source>%1 % size</source>
            <translation>размер %1 %</translation>
        </message>
        <message>
            <source>lossless optimisations only</source>
            <translation>только оптимизации без потерь</translation>
        </message>
    </context>
    <context>
        <name>FitSearch</name>
        <message>
            <source>The smallest file reached is %1, larger than the limit of %2.</source>
            <translation>Наименьший полученный файл — %1, это больше предела %2.</translation>
        </message>
    </context>
    <context>
        <name>FrameLoader</name>
        <message>
            <source>There is not enough memory to load the files; the animation is left as it was.</source>
            <translation>Недостаточно памяти для загрузки файлов; анимация оставлена без изменений.</translation>
        </message>
    </context>
    <context>
        <name>ImportCommands</name>
        <message>
            <source>There is no file %1.</source>
            <translation>Файла %1 нет.</translation>
        </message>
        <message>
            <source>%1 has no frame %2; its frames are 0 to %3.</source>
            <translation>В %1 нет кадра %2; его кадры — от 0 до %3.</translation>
        </message>
        <message>
            <source>Name one file whose frames to add.</source>
            <translation>Укажите один файл, кадры которого нужно добавить.</translation>
        </message>
        <message>
            <source>Frame numbers are whole numbers.</source>
            <translation>Номера кадров — целые числа.</translation>
        </message>
        <message>
            <source>Add frames of a file</source>
            <translation>Добавить кадры файла</translation>
        </message>
        <message>
            <source>Add all frames of a picture or GIF file, or the chosen ones, at the end</source>
            <translation>Добавить в конец все кадры изображения или GIF-файла или выбранные</translation>
        </message>
    </context>
    <context>
        <name>NewFolder</name>
        <message>
            <source>New Folder "%1" could not be created.</source>
            <translation>Не удалось создать новую папку "%1".</translation>
        </message>
        <message>
            <source>Type a name for the new folder.</source>
            <translation>Введите имя новой папки.</translation>
        </message>
        <message>
            <source>A folder name cannot hold "/" or "\", nor be "." or "..".</source>
            <translation>Имя папки не может содержать "/" или "\" и не может быть "." или "..".</translation>
        </message>
        <message>
            <source>The folder it goes in does not exist.</source>
            <translation>Папка, в которой её нужно создать, не существует.</translation>
        </message>
        <message>
            <source>Something of that name is already there.</source>
            <translation>Объект с таким именем уже существует.</translation>
        </message>
    </context>
    <context>
        <name>OpenAnimation</name>
        <message>
            <source>The file %1 is damaged; %2 frames before the damage could be read.</source>
            <translation>Файл %1 повреждён; прочитано фреймов до повреждения: %2.</translation>
        </message>
        <message>
            <source>The file %1 holds more than can be opened; the first %2 frames were read.</source>
            <translation>Файл %1 содержит больше, чем можно открыть; прочитаны первые фреймы: %2.</translation>
        </message>
        <message>
            <source>The file %1 ends early; %2 frames could be read.</source>
            <translation>Файл %1 обрывается раньше времени; прочитано фреймов: %2.</translation>
        </message>
        <message>
            <source>the file is larger than allowed</source>
            <translation>файл больше допустимого</translation>
        </message>
        <message>
            <source>Cannot read the GIF file %1: %2</source>
            <translation>Невозможно прочитать GIF-файл %1: %2</translation>
        </message>
        <message>
            <source>Cannot open %1: %2</source>
            <translation>Не удаётся открыть %1: %2</translation>
        </message>
        <message>
            <source>There is not enough memory to open %1.</source>
            <translation>Недостаточно памяти, чтобы открыть %1.</translation>
        </message>
        <message>
            <source>Cannot read the picture %1: %2</source>
            <translation>Невозможно прочитать изображение %1: %2</translation>
        </message>
        <message>
            <source>Cannot open %1: the animation would need more memory than it may use (%2 MB).</source>
            <translation>Не удаётся открыть %1: анимации потребовалось бы больше памяти, чем ей разрешено (%2 МБ).</translation>
        </message>
        <message>
            <source>The file %1 does not exist.</source>
            <translation>Файл %1 не существует.</translation>
        </message>
        <message>
            <source>%1 is a folder, not a file.</source>
            <translation>%1 — папка, а не файл.</translation>
        </message>
        <message>
            <source>%1 is not a file that can be opened (a device or a pipe).</source>
            <translation>%1 нельзя открыть как файл (это устройство или канал).</translation>
        </message>
        <message>
            <source>The file %1 holds no frames.</source>
            <translation>Файл %1 не содержит фреймов.</translation>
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
            <source>The project "%1" holds no frames.</source>
            <translation>Проект «%1» не содержит кадров.</translation>
        </message>
        <message>
            <source>There is not enough memory to open %1; the animation is left as it was.</source>
            <translation>Недостаточно памяти, чтобы открыть %1; анимация оставлена без изменений.</translation>
        </message>
    </context>
    <context>
        <name>PagePublisher</name>
        <message>
            <source>Choose a folder for the web page first.</source>
            <translation>Сначала выберите папку для веб-страницы.</translation>
        </message>
        <message>
            <source>The animation has no frames to publish.</source>
            <translation>В анимации нет кадров для публикации.</translation>
        </message>
        <message>
            <source>Cannot create the folder %1.</source>
            <translation>Не удалось создать папку %1.</translation>
        </message>
        <message>
            <source>Cannot build the GIF: %1</source>
            <translation>Не удалось построить GIF: %1</translation>
        </message>
        <message>
            <source>Cannot save %1: %2</source>
            <translation>Не удалось сохранить %1: %2</translation>
        </message>
    </context>
    <context>
        <name>PictureReader</name>
        <message>
            <source>The PCX data cannot be read from this source.</source>
            <translation>Данные PCX невозможно прочитать из этого источника.</translation>
        </message>
        <message>
            <source>This is not a PCX picture.</source>
            <translation>Это не изображение PCX.</translation>
        </message>
        <message>
            <source>The PCX header is incomplete.</source>
            <translation>Заголовок PCX неполон.</translation>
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
            <source>The picture is too large (%1 x %2 pixels); at most %3 megapixels can be opened.</source>
            <translation>Изображение слишком велико (%1 x %2 пикселей); можно открыть не более %3 мегапикселей.</translation>
        </message>
        <message>
            <source>The picture is too large (%1 x %2 pixels); at most %3 pixels can be opened.</source>
            <translation>Изображение слишком велико (%1 x %2 пикселей); можно открыть не более %3 пикселей.</translation>
        </message>
        <message>
            <source>The picture is %1 x %2 pixels; a frame can be at most %3 pixels wide and high.</source>
            <translation>Изображение размером %1 x %2 пикселей; кадр может быть не шире и не выше %3 пикселей.</translation>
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
            <source>This is not a PSD picture.</source>
            <translation>Это не изображение PSD.</translation>
        </message>
        <message>
            <source>The PSD header is incomplete.</source>
            <translation>Заголовок PSD неполон.</translation>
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
        <name>PreviewReader</name>
        <message>
            <source>This is not a file that can be read.</source>
            <translation>Это не файл, который можно прочитать.</translation>
        </message>
        <message>
            <source>The file does not exist.</source>
            <translation>Файл не существует.</translation>
        </message>
        <message>
            <source>The file cannot be read.</source>
            <translation>Файл не читается.</translation>
        </message>
        <message>
            <source>There is not enough memory to read the picture.</source>
            <translation>Не хватает памяти, чтобы прочитать изображение.</translation>
        </message>
    </context>
    <context>
        <name>ProjectFile</name>
        <message>
            <source>the block is cut short (%1 bytes left, a block header takes %2)</source>
            <translation>блок обрывается (осталось байт: %1, заголовок блока занимает %2)</translation>
        </message>
        <message>
            <source>the block does not start with "IEV"; this is not a project block</source>
            <translation>блок не начинается с «IEV»; это не блок проекта</translation>
        </message>
        <message>
            <source>the block has format version %1; only version %2 can be read</source>
            <translation>блок имеет версию формата %1; читается только версия %2</translation>
        </message>
        <message>
            <source>the block length %1 runs past the end of the file (%2 bytes left)</source>
            <translation>длина блока %1 выходит за конец файла (осталось байт: %2)</translation>
        </message>
        <message>
            <source>invalid bitmap count %1</source>
            <translation>недопустимое число изображений: %1</translation>
        </message>
        <message>
            <source>the bitmap list is cut short</source>
            <translation>список изображений обрывается</translation>
        </message>
        <message>
            <source>bitmap %1 has an invalid use count %2</source>
            <translation>у изображения %1 недопустимый счётчик использования %2</translation>
        </message>
        <message>
            <source>bitmap %1: %2</source>
            <translation>изображение %1: %2</translation>
        </message>
        <message>
            <source>bitmap %1 (%2 x %3 pixels) is larger than this editor accepts</source>
            <translation>изображение %1 (%2 x %3 пикселей) больше, чем допускает редактор</translation>
        </message>
        <message>
            <source>the object section is larger than this editor accepts</source>
            <translation>раздел объектов больше, чем допускает редактор</translation>
        </message>
        <message>
            <source>unexpected bytes follow the object section</source>
            <translation>после раздела объектов идут лишние байты</translation>
        </message>
        <message>
            <source>the compressed object section is damaged</source>
            <translation>сжатый раздел объектов повреждён</translation>
        </message>
        <message>
            <source>invalid object count %1</source>
            <translation>недопустимое число объектов: %1</translation>
        </message>
        <message>
            <source>object %1: %2</source>
            <translation>объект %1: %2</translation>
        </message>
        <message>
            <source>object %1 refers to bitmap %2, but the block holds %3</source>
            <translation>объект %1 ссылается на изображение %2, а в блоке их %3</translation>
        </message>
        <message>
            <source>unexpected bytes follow the last object record</source>
            <translation>после последней записи объекта идут лишние байты</translation>
        </message>
        <message>
            <source>a picture does not start with the PNG signature</source>
            <translation>изображение не начинается с подписи PNG</translation>
        </message>
        <message>
            <source>a picture is cut short</source>
            <translation>изображение обрывается</translation>
        </message>
        <message>
            <source>a picture chunk runs past the end of its block</source>
            <translation>фрагмент изображения выходит за конец блока</translation>
        </message>
        <message>
            <source>a picture has no PNG header</source>
            <translation>у изображения нет заголовка PNG</translation>
        </message>
        <message>
            <source>a picture has an invalid size</source>
            <translation>у изображения недопустимый размер</translation>
        </message>
        <message>
            <source>a picture cannot be decoded (%1)</source>
            <translation>изображение не удаётся декодировать (%1)</translation>
        </message>
        <message>
            <source>invalid frame index %1</source>
            <translation>недопустимый номер кадра %1</translation>
        </message>
        <message>
            <source>invalid frame size %1 x %2</source>
            <translation>недопустимый размер кадра %1 x %2</translation>
        </message>
        <message>
            <source>invalid canvas size %1 x %2</source>
            <translation>недопустимый размер холста %1 x %2</translation>
        </message>
        <message>
            <source>invalid frame position %1, %2</source>
            <translation>недопустимое положение кадра %1, %2</translation>
        </message>
        <message>
            <source>unknown disposal %1</source>
            <translation>неизвестный способ смены кадра %1</translation>
        </message>
        <message>
            <source>invalid delay %1</source>
            <translation>недопустимая задержка %1</translation>
        </message>
        <message>
            <source>invalid repeat count %1</source>
            <translation>недопустимое число повторов %1</translation>
        </message>
        <message>
            <source>invalid aspect ratio %1</source>
            <translation>недопустимое соотношение сторон %1</translation>
        </message>
        <message>
            <source>invalid colour count, bits per pixel or palette size</source>
            <translation>недопустимое число цветов, бит на пиксель или размер палитры</translation>
        </message>
        <message>
            <source>the block holds no frame record</source>
            <translation>в блоке нет записи кадра</translation>
        </message>
        <message>
            <source>the frame has no picture</source>
            <translation>у кадра нет изображения</translation>
        </message>
        <message>
            <source>The project "%1" cannot be written: %2</source>
            <translation>Проект «%1» не удаётся записать: %2</translation>
        </message>
        <message>
            <source>The project holds more than %1 frames.</source>
            <translation>Проект содержит больше %1 кадров.</translation>
        </message>
        <message>
            <source>Block %1 (at byte %2): %3.</source>
            <translation>Блок %1 (с байта %2): %3.</translation>
        </message>
        <message>
            <source>The project "%1" cannot be opened: %2</source>
            <translation>Проект «%1» не удаётся открыть: %2</translation>
        </message>
        <message>
            <source>The project "%1" is larger than this editor accepts.</source>
            <translation>Проект «%1» больше, чем допускает редактор.</translation>
        </message>
        <message>
            <source>The project "%1" cannot be read: %2</source>
            <translation>Проект «%1» не удаётся прочитать: %2</translation>
        </message>
        <message>
            <source>The project "%1" is damaged or of an unknown kind.
%2</source>
            <translation>Проект «%1» повреждён или имеет неизвестный вид.
%2</translation>
        </message>
        <message>
            <source>the record is cut short</source>
            <translation>запись обрывается</translation>
        </message>
        <message>
            <source>unknown object kind %1</source>
            <translation>неизвестный вид объекта %1</translation>
        </message>
        <message>
            <source>invalid handle %1</source>
            <translation>недопустимый дескриптор %1</translation>
        </message>
        <message>
            <source>the rectangle lies outside the range a picture can have</source>
            <translation>прямоугольник выходит за пределы, возможные для изображения</translation>
        </message>
        <message>
            <source>invalid shadow values</source>
            <translation>недопустимые параметры тени</translation>
        </message>
        <message>
            <source>unknown pen style %1</source>
            <translation>неизвестный стиль пера %1</translation>
        </message>
        <message>
            <source>unknown brush style %1</source>
            <translation>неизвестный стиль кисти %1</translation>
        </message>
        <message>
            <source>invalid pen width %1</source>
            <translation>недопустимая толщина пера %1</translation>
        </message>
        <message>
            <source>invalid transparency %1</source>
            <translation>недопустимая прозрачность %1</translation>
        </message>
        <message>
            <source>unknown text curve %1</source>
            <translation>неизвестная кривая текста %1</translation>
        </message>
        <message>
            <source>invalid font size or weight</source>
            <translation>недопустимый размер или насыщенность шрифта</translation>
        </message>
        <message>
            <source>unknown line-end shape</source>
            <translation>неизвестная форма конца линии</translation>
        </message>
        <message>
            <source>invalid line-end size</source>
            <translation>недопустимый размер конца линии</translation>
        </message>
        <message>
            <source>invalid arc angles</source>
            <translation>недопустимые углы дуги</translation>
        </message>
        <message>
            <source>unknown text alignment %1</source>
            <translation>неизвестное выравнивание текста %1</translation>
        </message>
        <message>
            <source>invalid curve point count %1</source>
            <translation>недопустимое число точек кривой %1</translation>
        </message>
        <message>
            <source>invalid curve point</source>
            <translation>недопустимая точка кривой</translation>
        </message>
        <message>
            <source>invalid point count %1</source>
            <translation>недопустимое число точек %1</translation>
        </message>
        <message>
            <source>a point lies outside the range a picture can have</source>
            <translation>точка выходит за пределы, возможные для изображения</translation>
        </message>
        <message>
            <source>the base rectangle lies outside the range a picture can have</source>
            <translation>базовый прямоугольник выходит за пределы, возможные для изображения</translation>
        </message>
        <message>
            <source>an extended object carries data of its own, which this version cannot read</source>
            <translation>расширенный объект содержит собственные данные, которые эта версия не может прочитать</translation>
        </message>
        <message>
            <source>invalid character format count %1</source>
            <translation>недопустимое число форматов символов %1</translation>
        </message>
        <message>
            <source>invalid memo margins</source>
            <translation>недопустимые поля заметки</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Lumatrix Tessaly</source>
            <translation>Lumatrix Tessaly</translation>
        </message>
    </context>
    <context>
        <name>SaveAsOperation</name>
        <message>
            <source>Cannot save %1: %2</source>
            <translation>Не удаётся сохранить %1: %2</translation>
        </message>
        <message>
            <source>The animation was saved to %1, but reading it back failed; the editor keeps the animation as it was.</source>
            <translation>Анимация сохранена в %1, но прочитать её обратно не удалось; в редакторе остаётся прежняя анимация.</translation>
        </message>
    </context>
    <context>
        <name>SaveAsPreview</name>
        <message>
            <source>Stopped before any candidate was within the limit.</source>
            <translation>Остановлено до того, как какой-либо вариант уложился в предел.</translation>
        </message>
        <message>
            <source>%1 (stopped early)</source>
            <translation>%1 (остановлено досрочно)</translation>
        </message>
        <message>
            <source>%1 MB</source>
            <translation>%1 МБ</translation>
        </message>
        <message>
            <source>%1 KB</source>
            <translation>%1 КБ</translation>
        </message>
        <message>
            <source>%1 Bytes</source>
            <translation>%1 байт</translation>
        </message>
        <message>
            <source>%1 (%2% gain)</source>
            <translation>%1 (выигрыш %2%)</translation>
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
        <name>SystemReason</name>
        <message>
            <source>there is no such file or folder</source>
            <translation>нет такого файла или папки</translation>
        </message>
        <message>
            <source>permission denied</source>
            <translation>доступ запрещён</translation>
        </message>
        <message>
            <source>the operation is not permitted</source>
            <translation>операция не разрешена</translation>
        </message>
        <message>
            <source>there is no space left on the disk</source>
            <translation>на диске не осталось места</translation>
        </message>
        <message>
            <source>the disk quota is used up</source>
            <translation>дисковая квота исчерпана</translation>
        </message>
        <message>
            <source>the file system is read-only</source>
            <translation>файловая система доступна только для чтения</translation>
        </message>
        <message>
            <source>it is a folder</source>
            <translation>это папка</translation>
        </message>
        <message>
            <source>a part of the path is not a folder</source>
            <translation>часть пути не является папкой</translation>
        </message>
        <message>
            <source>the file already exists</source>
            <translation>файл уже существует</translation>
        </message>
        <message>
            <source>the file name is too long</source>
            <translation>слишком длинное имя файла</translation>
        </message>
        <message>
            <source>an input/output error occurred</source>
            <translation>ошибка ввода-вывода</translation>
        </message>
        <message>
            <source>too many files are open</source>
            <translation>открыто слишком много файлов</translation>
        </message>
        <message>
            <source>the file is in use</source>
            <translation>файл занят</translation>
        </message>
        <message>
            <source>the folder %1 does not take new files</source>
            <translation>в папке %1 нельзя создавать файлы</translation>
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
        <message>
            <source>Lumatrix Tessaly</source>
            <translation>Lumatrix Tessaly</translation>
        </message>
        <message>
            <source>Version %1</source>
            <translation>Версия %1</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Закрыть</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AniProgressForm</name>
        <message>
            <source>Press Escape for cancel</source>
            <translation>Нажмите Escape для отмены</translation>
        </message>
        <message>
            <source>Loading of image...</source>
            <translation>Загрузка изображения...</translation>
        </message>
        <message>
            <source>Saving of image...</source>
            <translation>Сохранение изображения...</translation>
        </message>
        <message>
            <source>Frames extracting...</source>
            <translation>Извлечение кадров...</translation>
        </message>
        <message>
            <source>Convert to GIF format...</source>
            <translation>Преобразование в формат GIF...</translation>
        </message>
        <message>
            <source>Processing of frames...</source>
            <translation>Обработка кадров...</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AnimText</name>
        <message>
            <source>The animated text frames do not fit in the memory left for the animation.</source>
            <translation>Кадры анимированного текста не помещаются в память, оставшуюся для анимации.</translation>
        </message>
        <message>
            <source>Enter text for animation!</source>
            <translation>Введите текст для анимации!</translation>
        </message>
        <message>
            <source>There is no frame to lay the text over.</source>
            <translation>Нет кадра, на который можно наложить текст.</translation>
        </message>
        <message>
            <source>There is no transition effect with that number.</source>
            <translation>Нет эффекта перехода с таким номером.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::AnimTextForm</name>
        <message>
            <source>Enter your text</source>
            <translation>Введите свой текст</translation>
        </message>
        <message>
            <source>The animation is busy; try again when the current operation has finished.</source>
            <translation>Анимация занята; попробуйте снова, когда текущая операция закончится.</translation>
        </message>
        <message>
            <source>Animated text insertion</source>
            <translation>Вставка анимированного текста</translation>
        </message>
        <message>
            <source>Enter text</source>
            <translation>Ввод текста</translation>
        </message>
        <message>
            <source>Showing effect</source>
            <translation>Эффект появления</translation>
        </message>
        <message>
            <source>Hiding effect</source>
            <translation>Эффект исчезновения</translation>
        </message>
        <message>
            <source>Showing effect:</source>
            <translation>Эффект появления:</translation>
        </message>
        <message>
            <source>Hiding effect:</source>
            <translation>Эффект исчезновения:</translation>
        </message>
        <message>
            <source>How long?</source>
            <translation>Как долго?</translation>
        </message>
        <message>
            <source>Smoothness / Duration</source>
            <translation>Плавность / Длительность</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Нет</translation>
        </message>
        <message>
            <source>0,5 sec</source>
            <translation>0,5 с</translation>
        </message>
        <message>
            <source>%1 sec</source>
            <translation>%1 с</translation>
        </message>
        <message>
            <source>Font color</source>
            <translation>Цвет шрифта</translation>
        </message>
        <message>
            <source>Bold</source>
            <translation>Полужирный</translation>
        </message>
        <message>
            <source>Italic</source>
            <translation>Курсив</translation>
        </message>
        <message>
            <source>Underline</source>
            <translation>Подчёркнутый</translation>
        </message>
        <message>
            <source>Left</source>
            <translation>По левому краю</translation>
        </message>
        <message>
            <source>Right</source>
            <translation>По правому краю</translation>
        </message>
        <message>
            <source>Center</source>
            <translation>По центру</translation>
        </message>
        <message>
            <source>Justify</source>
            <translation>По ширине</translation>
        </message>
        <message>
            <source>Shadow effect</source>
            <translation>Эффект тени</translation>
        </message>
        <message>
            <source>Change text origin</source>
            <translation>Изменить положение текста</translation>
        </message>
        <message>
            <source>View animation</source>
            <translation>Просмотреть анимацию</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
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
            <source>Change the canvas size of the animation</source>
            <translation>Изменить размер холста анимации</translation>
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
        <name>tessaly::BannerMaster</name>
        <message>
            <source>Cannot read the picture %1.</source>
            <translation>Не удалось прочитать изображение %1.</translation>
        </message>
        <message>
            <source>Image is too large</source>
            <translation>Изображение слишком большое</translation>
        </message>
        <message>
            <source>Select picture to fill background</source>
            <translation>Выберите изображение для заливки фона</translation>
        </message>
        <message>
            <source>The picture %1 is too large to fill the banner.</source>
            <translation>Изображение %1 слишком большое для заливки баннера.</translation>
        </message>
        <message>
            <source>Cannot read the picture %1: %2</source>
            <translation>Не удалось прочитать изображение %1: %2</translation>
        </message>
        <message>
            <source>Enter text for animation!</source>
            <translation>Введите текст для анимации!</translation>
        </message>
        <message>
            <source>The banner has no background.</source>
            <translation>У баннера нет фона.</translation>
        </message>
        <message>
            <source>The %1 frames of this banner do not fit in memory; choose a smaller size or fewer effects.</source>
            <translation>Кадры этого баннера (%1) не помещаются в память; выберите меньший размер или меньше эффектов.</translation>
        </message>
        <message>
            <source>There is not enough memory for the banner; the animation is left as it was.</source>
            <translation>Не хватает памяти для баннера; анимация оставлена без изменений.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::BannerMessagesPage</name>
        <message>
            <source>Preview</source>
            <translation>Просмотр</translation>
        </message>
        <message>
            <source>Text messages</source>
            <translation>Текстовые сообщения</translation>
        </message>
        <message>
            <source>Text %1</source>
            <translation>Текст %1</translation>
        </message>
        <message>
            <source>Showing effect:</source>
            <translation>Эффект появления:</translation>
        </message>
        <message>
            <source>How long?</source>
            <translation>Как долго?</translation>
        </message>
        <message>
            <source>Hiding effect:</source>
            <translation>Эффект исчезновения:</translation>
        </message>
        <message>
            <source>Position (X):</source>
            <translation>Положение (X):</translation>
        </message>
        <message>
            <source>Position (Y):</source>
            <translation>Положение (Y):</translation>
        </message>
        <message>
            <source>Shadow</source>
            <translation>Тень</translation>
        </message>
        <message>
            <source>Preview current animation</source>
            <translation>Просмотр текущей анимации</translation>
        </message>
        <message>
            <source>Preview full animation</source>
            <translation>Просмотр всей анимации</translation>
        </message>
        <message>
            <source>Font color</source>
            <translation>Цвет шрифта</translation>
        </message>
        <message>
            <source>Left</source>
            <translation>По левому краю</translation>
        </message>
        <message>
            <source>Right</source>
            <translation>По правому краю</translation>
        </message>
        <message>
            <source>Centre</source>
            <translation>По центру</translation>
        </message>
        <message>
            <source>Justify</source>
            <translation>По ширине</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Нет</translation>
        </message>
        <message>
            <source>0,5 sec</source>
            <translation>0,5 с</translation>
        </message>
        <message>
            <source>%1 sec</source>
            <translation>%1 с</translation>
        </message>
        <message>
            <source>Enter your text</source>
            <translation>Введите свой текст</translation>
        </message>
        <message>
            <source>Enter text for animation!</source>
            <translation>Введите текст для анимации!</translation>
        </message>
    </context>
    <context>
        <name>tessaly::BlurPage</name>
        <message>
            <source>Radius:</source>
            <translation>Радиус:</translation>
        </message>
        <message>
            <source>Include vector objects</source>
            <translation>Включить векторные объекты</translation>
        </message>
    </context>
    <context>
        <name>tessaly::ColorEffectsDialog</name>
        <message>
            <source>Contrast</source>
            <translation>Контраст</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Яркость</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Оттенок</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Насыщенность</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Значение</translation>
        </message>
        <message>
            <source>Lightness</source>
            <translation>Светлота</translation>
        </message>
        <message>
            <source>Red</source>
            <translation>Красный</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>Зелёный</translation>
        </message>
        <message>
            <source>Blue</source>
            <translation>Синий</translation>
        </message>
        <message>
            <source>Amount</source>
            <translation>Сила</translation>
        </message>
        <message>
            <source>Color effects</source>
            <translation>Цветовые эффекты</translation>
        </message>
        <message>
            <source>Contrast and brightness</source>
            <translation>Контраст и яркость</translation>
        </message>
        <message>
            <source>HSV</source>
            <translation>HSV</translation>
        </message>
        <message>
            <source>HSL</source>
            <translation>HSL</translation>
        </message>
        <message>
            <source>RGB</source>
            <translation>RGB</translation>
        </message>
        <message>
            <source>Equalization</source>
            <translation>Выравнивание</translation>
        </message>
        <message>
            <source>Gamma</source>
            <translation>Гамма</translation>
        </message>
        <message>
            <source>Sharpen</source>
            <translation>Резкость</translation>
        </message>
        <message>
            <source>Automatic enhancement</source>
            <translation>Автоматическое улучшение</translation>
        </message>
        <message>
            <source>Equalize the histogram</source>
            <translation>Выровнять гистограмму</translation>
        </message>
        <message>
            <source>Stretch the levels automatically</source>
            <translation>Растянуть уровни автоматически</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Сбросить</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
    </context>
    <context>
        <name>tessaly::Commands</name>
        <message>
            <source>Create new animation</source>
            <translation>Создать новую анимацию</translation>
        </message>
        <message>
            <source>Start an empty animation</source>
            <translation>Начать пустую анимацию</translation>
        </message>
        <message>
            <source>Create animated banner</source>
            <translation>Создать анимированный баннер</translation>
        </message>
        <message>
            <source>Run the master to create animated banner</source>
            <translation>Запустить мастер создания анимированного баннера</translation>
        </message>
        <message>
            <source>Create animated button</source>
            <translation>Создать анимированную кнопку</translation>
        </message>
        <message>
            <source>Not available in this version</source>
            <translation>Недоступно в этой версии</translation>
        </message>
        <message>
            <source>Open animation</source>
            <translation>Открыть анимацию</translation>
        </message>
        <message>
            <source>Open a GIF or a picture in place of this one</source>
            <translation>Открыть GIF или изображение вместо текущей анимации</translation>
        </message>
        <message>
            <source>Open project</source>
            <translation>Открыть проект</translation>
        </message>
        <message>
            <source>Open a project in place of this animation</source>
            <translation>Открыть проект вместо текущей анимации</translation>
        </message>
        <message>
            <source>Add image</source>
            <translation>Добавить изображение</translation>
        </message>
        <message>
            <source>Add the frames of files after the current frame</source>
            <translation>Добавить фреймы из файлов после текущего фрейма</translation>
        </message>
        <message>
            <source>Save current animation</source>
            <translation>Сохранить текущую анимацию</translation>
        </message>
        <message>
            <source>Save the animation to its file</source>
            <translation>Сохранить анимацию в её файл</translation>
        </message>
        <message>
            <source>Save animation as...</source>
            <translation>Сохранить анимацию как...</translation>
        </message>
        <message>
            <source>Choose the options and the file to save to</source>
            <translation>Выбрать параметры и файл для сохранения</translation>
        </message>
        <message>
            <source>Save project</source>
            <translation>Сохранить проект</translation>
        </message>
        <message>
            <source>Save frames, layers and objects as a project</source>
            <translation>Сохранить фреймы, слои и объекты как проект</translation>
        </message>
        <message>
            <source>Import video</source>
            <translation>Импорт видео</translation>
        </message>
        <message>
            <source>Make a new animation from a stretch of a video clip</source>
            <translation>Создать новую анимацию из фрагмента видеоклипа</translation>
        </message>
        <message>
            <source>Export to AVI</source>
            <translation>Экспорт в AVI</translation>
        </message>
        <message>
            <source>Write the animation as an AVI video, with an audio file if chosen</source>
            <translation>Записать анимацию как видео AVI, с аудиофайлом, если он выбран</translation>
        </message>
        <message>
            <source>Export to Flash (SWF)</source>
            <translation>Экспорт во Flash (SWF)</translation>
        </message>
        <message>
            <source>Write the animation as a Flash movie, with an audio file if chosen</source>
            <translation>Записать анимацию как ролик Flash, с аудиофайлом, если он выбран</translation>
        </message>
        <message>
            <source>Export all frames</source>
            <translation>Экспорт всех кадров</translation>
        </message>
        <message>
            <source>Write every frame as a picture file (GIF, PNG, JPEG or BMP)</source>
            <translation>Записать каждый кадр в файл изображения (GIF, PNG, JPEG или BMP)</translation>
        </message>
        <message>
            <source>Export selected frames</source>
            <translation>Экспорт выбранных кадров</translation>
        </message>
        <message>
            <source>Write the selected frames as picture files (GIF, PNG, JPEG or BMP)</source>
            <translation>Записать выбранные кадры в файлы изображений (GIF, PNG, JPEG или BMP)</translation>
        </message>
        <message>
            <source>Unknown filter "%1"; the filters are: %2</source>
            <translation>Неизвестный фильтр "%1"; фильтры: %2</translation>
        </message>
        <message>
            <source>Move left</source>
            <translation>Сдвинуть влево</translation>
        </message>
        <message>
            <source>Move the selected frames one place to the left (the first wraps to the end)</source>
            <translation>Сдвинуть выделенные фреймы на одну позицию влево (первый переходит в конец)</translation>
        </message>
        <message>
            <source>Move right</source>
            <translation>Сдвинуть вправо</translation>
        </message>
        <message>
            <source>Move the selected frames one place to the right (the last wraps to the front)</source>
            <translation>Сдвинуть выделенные фреймы на одну позицию вправо (последний переходит в начало)</translation>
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
        <message>
            <source>Delay</source>
            <translation>Задержка</translation>
        </message>
        <message>
            <source>Set the delay of the frames in 1/100 s (0..65535)</source>
            <translation>Задать задержку фреймов в 1/100 с (0..65535)</translation>
        </message>
        <message>
            <source>Disposal</source>
            <translation>Способ смены</translation>
        </message>
        <message>
            <source>Set the disposal of the frames: 0 undefined, 1 leave, 2 restore background, 3 restore previous</source>
            <translation>Задать способ смены фреймов: 0 не задан, 1 оставить, 2 восстановить фон, 3 восстановить предыдущий</translation>
        </message>
        <message>
            <source>Interlace</source>
            <translation>Чересстрочность</translation>
        </message>
        <message>
            <source>Switch interlacing of the frames on or off</source>
            <translation>Включить или выключить чересстрочность фреймов</translation>
        </message>
        <message>
            <source>Transparency</source>
            <translation>Прозрачность</translation>
        </message>
        <message>
            <source>Switch the transparent colour of the frames on or off and set it</source>
            <translation>Включить или выключить прозрачный цвет фреймов и задать его</translation>
        </message>
        <message>
            <source>Frame comment</source>
            <translation>Комментарий фрейма</translation>
        </message>
        <message>
            <source>Set the comment of the current frame</source>
            <translation>Задать комментарий текущего фрейма</translation>
        </message>
        <message>
            <source>Loop</source>
            <translation>Повтор</translation>
        </message>
        <message>
            <source>Repeat the animation forever or a number of times</source>
            <translation>Повторять анимацию бесконечно или заданное число раз</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Комментарий</translation>
        </message>
        <message>
            <source>Set the comment of the animation</source>
            <translation>Задать комментарий анимации</translation>
        </message>
        <message>
            <source>Background color</source>
            <translation>Цвет фона</translation>
        </message>
        <message>
            <source>Set the background colour of the animation</source>
            <translation>Задать цвет фона анимации</translation>
        </message>
        <message>
            <source>Frame size</source>
            <translation>Размер кадра</translation>
        </message>
        <message>
            <source>Resample the selected frames (all frames with the flag) to a size with a filter; the other frames' canvases are cut or extended</source>
            <translation>Пересчитать выбранные кадры (с флажком — все кадры) к размеру с фильтром; холсты остальных кадров обрезаются или расширяются</translation>
        </message>
        <message>
            <source>Canvas size</source>
            <translation>Размер холста</translation>
        </message>
        <message>
            <source>Resample every frame to a size with a filter, or with the flag only cut or extend the canvas</source>
            <translation>Пересчитать каждый кадр к размеру с фильтром или, с флажком, только обрезать или расширить холст</translation>
        </message>
        <message>
            <source>Change palette</source>
            <translation>Изменить палитру</translation>
        </message>
        <message>
            <source>Give the current frame the picture made on the palette page</source>
            <translation>Дать текущему кадру изображение со страницы палитры</translation>
        </message>
        <message>
            <source>The picture does not fit the current frame.</source>
            <translation>Изображение не подходит к текущему кадру.</translation>
        </message>
        <message>
            <source>Apply palette color</source>
            <translation>Применить цвет палитры</translation>
        </message>
        <message>
            <source>Replace a palette color of the frames by another (the first palette entry of that color)</source>
            <translation>Заменить цвет палитры кадров другим (первый элемент палитры этого цвета)</translation>
        </message>
        <message>
            <source>Undo</source>
            <translation>Отменить</translation>
        </message>
        <message>
            <source>Take back the newest change</source>
            <translation>Отменить последнее изменение</translation>
        </message>
        <message>
            <source>Redo</source>
            <translation>Повторить</translation>
        </message>
        <message>
            <source>Make the newest undone change again</source>
            <translation>Вернуть последнее отменённое изменение</translation>
        </message>
        <message>
            <source>Negative</source>
            <translation>Негатив</translation>
        </message>
        <message>
            <source>Turn the current frame into its negative</source>
            <translation>Превратить текущий кадр в негатив</translation>
        </message>
        <message>
            <source>Grayscale</source>
            <translation>Оттенки серого</translation>
        </message>
        <message>
            <source>Turn the current frame into shades of grey</source>
            <translation>Перевести текущий кадр в оттенки серого</translation>
        </message>
        <message>
            <source>Monochrome</source>
            <translation>Чёрно-белое</translation>
        </message>
        <message>
            <source>Turn the current frame into black and white at its average grey level</source>
            <translation>Перевести текущий кадр в чёрно-белый по среднему уровню серого</translation>
        </message>
        <message>
            <source>Shadow</source>
            <translation>Тень</translation>
        </message>
        <message>
            <source>Cast a soft shadow under the current frame: intensity 0..100, blur 0..100, distance 0..100</source>
            <translation>Отбросить мягкую тень под текущим кадром: интенсивность 0..100, размытие 0..100, расстояние 0..100</translation>
        </message>
        <message>
            <source>Blur</source>
            <translation>Размытие</translation>
        </message>
        <message>
            <source>Blur the current frame with a radius of 0..100</source>
            <translation>Размыть текущий кадр с радиусом 0..100</translation>
        </message>
        <message>
            <source>Flip horizontally</source>
            <translation>Отразить по горизонтали</translation>
        </message>
        <message>
            <source>Mirror the current frame left to right</source>
            <translation>Отразить текущий кадр слева направо</translation>
        </message>
        <message>
            <source>Flip vertically</source>
            <translation>Отразить по вертикали</translation>
        </message>
        <message>
            <source>Mirror the current frame top to bottom</source>
            <translation>Отразить текущий кадр сверху вниз</translation>
        </message>
        <message>
            <source>Left at 90 degrees</source>
            <translation>Влево на 90 градусов</translation>
        </message>
        <message>
            <source>Turn the current frame 90 degrees counter-clockwise</source>
            <translation>Повернуть текущий кадр на 90 градусов против часовой стрелки</translation>
        </message>
        <message>
            <source>Right at 90 degrees</source>
            <translation>Вправо на 90 градусов</translation>
        </message>
        <message>
            <source>Turn the current frame 90 degrees clockwise</source>
            <translation>Повернуть текущий кадр на 90 градусов по часовой стрелке</translation>
        </message>
        <message>
            <source>Left at 45 degrees</source>
            <translation>Влево на 45 градусов</translation>
        </message>
        <message>
            <source>Turn the current frame 45 degrees counter-clockwise</source>
            <translation>Повернуть текущий кадр на 45 градусов против часовой стрелки</translation>
        </message>
        <message>
            <source>Right at 45 degrees</source>
            <translation>Вправо на 45 градусов</translation>
        </message>
        <message>
            <source>Turn the current frame 45 degrees clockwise</source>
            <translation>Повернуть текущий кадр на 45 градусов по часовой стрелке</translation>
        </message>
        <message>
            <source>Custom value</source>
            <translation>Произвольное значение</translation>
        </message>
        <message>
            <source>Turn the current frame by -360..360 degrees (positive: clockwise)</source>
            <translation>Повернуть текущий кадр на -360..360 градусов (положительные — по часовой стрелке)</translation>
        </message>
        <message>
            <source>Color effects</source>
            <translation>Цветовые эффекты</translation>
        </message>
        <message>
            <source>Make the adjusted picture the current frame's picture</source>
            <translation>Сделать исправленное изображение изображением текущего кадра</translation>
        </message>
        <message>
            <source>Transition effect</source>
            <translation>Эффект перехода</translation>
        </message>
        <message>
            <source>Insert transition frames from black to the current frame before it: effect 1..249 or its name, smoothness 1..80 frames (20), delay in 1/100 s (4)</source>
            <translation>Вставить кадры перехода от чёрного к текущему кадру перед ним: эффект 1..249 или его имя, плавность 1..80 кадров (20), задержка в 1/100 с (4)</translation>
        </message>
        <message>
            <source>Animated text</source>
            <translation>Анимированный текст</translation>
        </message>
        <message>
            <source>Insert frames before the current frame in which a text comes in with a showing effect, stays for a while and goes with a hiding effect</source>
            <translation>Вставить перед текущим кадром кадры, в которых текст появляется с эффектом появления, остаётся на некоторое время и исчезает с эффектом исчезновения</translation>
        </message>
        <message>
            <source>Selected objects</source>
            <translation>Выделенные объекты</translation>
        </message>
        <message>
            <source>Draw the selected vector objects of the current frame into its picture</source>
            <translation>Нарисовать выбранные векторные объекты текущего кадра в его изображение</translation>
        </message>
        <message>
            <source>Insert empty frame</source>
            <translation>Вставить пустой кадр</translation>
        </message>
        <message>
            <source>Insert after the current frame a frame filled with the background color, with the current frame's timing and transparency</source>
            <translation>Вставить после текущего кадра кадр, залитый цветом фона, с задержкой и прозрачностью текущего кадра</translation>
        </message>
        <message>
            <source>Duplicate</source>
            <translation>Дублировать</translation>
        </message>
        <message>
            <source>Insert after the current frame a copy of it, vector objects and comment included</source>
            <translation>Вставить после текущего кадра его копию вместе с векторными объектами и комментарием</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Вырезать</translation>
        </message>
        <message>
            <source>Put the current frame with its values on the clipboard (its bitmap for other programs) and delete the frame</source>
            <translation>Поместить текущий кадр с его параметрами в буфер обмена (его изображение для других программ) и удалить кадр</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Копировать</translation>
        </message>
        <message>
            <source>Put the current frame with its values on the clipboard (its picture for other programs)</source>
            <translation>Поместить текущий кадр с его параметрами в буфер обмена (его изображение для других программ)</translation>
        </message>
        <message>
            <source>Copy entire image</source>
            <translation>Копировать всё изображение</translation>
        </message>
        <message>
            <source>Put the canvas with its vector objects drawn on it on the clipboard</source>
            <translation>Поместить холст с нарисованными на нём векторными объектами в буфер обмена</translation>
        </message>
        <message>
            <source>Image from clipboard</source>
            <translation>Изображение из буфера обмена</translation>
        </message>
        <message>
            <source>Insert the clipboard's frames or picture after the current frame (a new animation when there are no frames)</source>
            <translation>Вставить кадры или изображение из буфера обмена после текущего кадра (новую анимацию, если кадров нет)</translation>
        </message>
        <message>
            <source>Image into the frame</source>
            <translation>Изображение в кадр</translation>
        </message>
        <message>
            <source>Add the clipboard's picture to the current frame as a bitmap object</source>
            <translation>Добавить изображение из буфера обмена в текущий кадр как растровый объект</translation>
        </message>
        <message>
            <source>Selected frame(s)</source>
            <translation>Выделенные кадры</translation>
        </message>
        <message>
            <source>Delete the selected frames</source>
            <translation>Удалить выделенные кадры</translation>
        </message>
        <message>
            <source>Delete all</source>
            <translation>Удалить всё</translation>
        </message>
        <message>
            <source>Delete every frame</source>
            <translation>Удалить все кадры</translation>
        </message>
        <message>
            <source>Select all</source>
            <translation>Выделить всё</translation>
        </message>
        <message>
            <source>Select every frame</source>
            <translation>Выделить все кадры</translation>
        </message>
        <message>
            <source>Delete every n-th frame...</source>
            <translation>Удалить каждый n-й кадр...</translation>
        </message>
        <message>
            <source>Delete frames n, 2n, ... (n &gt;= 2); the frame before each gets its delay, so the animation keeps its length</source>
            <translation>Удалить кадры n, 2n, ... (n &gt;= 2); кадр перед каждым получает его задержку, так что длительность анимации сохраняется</translation>
        </message>
        <message>
            <source>Vector object(s)</source>
            <translation>Векторные объекты</translation>
        </message>
        <message>
            <source>Put the selected vector objects on the clipboard (a single bitmap object as a picture)</source>
            <translation>Поместить выделенные векторные объекты в буфер обмена (один растровый объект — как изображение)</translation>
        </message>
        <message>
            <source>All vector objects</source>
            <translation>Все векторные объекты</translation>
        </message>
        <message>
            <source>Put all vector objects of the current frame on the clipboard</source>
            <translation>Поместить все векторные объекты текущего кадра в буфер обмена</translation>
        </message>
        <message>
            <source>Put the selected vector objects on the clipboard and delete them</source>
            <translation>Поместить выделенные векторные объекты в буфер обмена и удалить их</translation>
        </message>
        <message>
            <source>Put all vector objects of the current frame on the clipboard and delete them</source>
            <translation>Поместить все векторные объекты текущего кадра в буфер обмена и удалить их</translation>
        </message>
        <message>
            <source>Add the clipboard's vector objects to the current frame, 5 pixels right and down of where they were</source>
            <translation>Добавить векторные объекты из буфера обмена в текущий кадр на 5 пикселей правее и ниже прежнего места</translation>
        </message>
        <message>
            <source>Draw every vector object of the current frame into its picture</source>
            <translation>Нарисовать все векторные объекты текущего кадра в его изображение</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Удалить</translation>
        </message>
        <message>
            <source>Delete the selected vector objects of the current frame</source>
            <translation>Удалить выбранные векторные объекты текущего кадра</translation>
        </message>
        <message>
            <source>Hide \ Show all vector objects</source>
            <translation>Скрыть \ показать объекты</translation>
        </message>
        <message>
            <source>Hide the vector objects on the canvas, or show them again</source>
            <translation>Скрыть векторные объекты на холсте или показать их снова</translation>
        </message>
        <message>
            <source>Select all vector objects</source>
            <translation>Выделить все объекты</translation>
        </message>
        <message>
            <source>Select every vector object of the current frame</source>
            <translation>Выделить все векторные объекты текущего кадра</translation>
        </message>
        <message>
            <source>Open recent document</source>
            <translation>Открыть последний документ</translation>
        </message>
        <message>
            <source>Open a document of the recent list</source>
            <translation>Открыть документ из списка последних документов</translation>
        </message>
        <message>
            <source>Clear list</source>
            <translation>Очистить список</translation>
        </message>
        <message>
            <source>Empty the list of recent documents</source>
            <translation>Очистить список последних документов</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Справка</translation>
        </message>
        <message>
            <source>Open the help page</source>
            <translation>Открыть страницу справки</translation>
        </message>
        <message>
            <source>About</source>
            <translation>О программе</translation>
        </message>
        <message>
            <source>Show the program's name and version</source>
            <translation>Показать название и версию программы</translation>
        </message>
        <message>
            <source>Generate animation and web-pages</source>
            <translation>Создать анимацию и веб-страницы</translation>
        </message>
        <message>
            <source>Write the animation and a web page that shows it into a folder</source>
            <translation>Записать в папку анимацию и веб-страницу, которая её показывает</translation>
        </message>
        <message>
            <source>Preview animation in browser</source>
            <translation>Просмотр анимации в браузере</translation>
        </message>
        <message>
            <source>Show the animation on a web page in the browser</source>
            <translation>Показать анимацию на веб-странице в браузере</translation>
        </message>
        <message>
            <source>Associate project files</source>
            <translation>Связать файлы проектов</translation>
        </message>
        <message>
            <source>Open projects and GIF files with Tessaly in the file manager</source>
            <translation>Открывать проекты и файлы GIF в Tessaly из файлового менеджера</translation>
        </message>
    </context>
    <context>
        <name>tessaly::DialogPage</name>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
    </context>
    <context>
        <name>tessaly::DocumentCommands</name>
        <message>
            <source>The width and height must be between 1 and %1 pixels.</source>
            <translation>Ширина и высота должны быть от 1 до %1 пикселей.</translation>
        </message>
        <message>
            <source>A picture of %1 x %2 pixels does not fit into memory.</source>
            <translation>Изображение %1 x %2 пикселей не помещается в память.</translation>
        </message>
        <message>
            <source>The clipboard holds no picture.</source>
            <translation>В буфере обмена нет изображения.</translation>
        </message>
        <message>
            <source>The clipboard holds no frames.</source>
            <translation>В буфере обмена нет кадров.</translation>
        </message>
        <message>
            <source>The frames do not fit into memory.</source>
            <translation>Кадры не помещаются в память.</translation>
        </message>
        <message>
            <source>The picture does not fit into memory.</source>
            <translation>Изображение не помещается в память.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::DragDropForm</name>
        <message>
            <source>Dropped files</source>
            <translation>Перетащенные файлы</translation>
        </message>
        <message>
            <source>Add all frames</source>
            <translation>Добавить все кадры</translation>
        </message>
        <message>
            <source>Add selected frames</source>
            <translation>Добавить выбранные кадры</translation>
        </message>
        <message>
            <source>Open as new animation</source>
            <translation>Открыть как новую анимацию</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Стоп</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Loading of image</source>
            <translation>Загрузка изображения</translation>
        </message>
        <message>
            <source>These files could not be read:</source>
            <translation>Не удалось прочитать эти файлы:</translation>
        </message>
    </context>
    <context>
        <name>tessaly::EditorPage</name>
        <message>
            <source>Color of line and fill</source>
            <translation>Цвет линии и заливки</translation>
        </message>
        <message>
            <source>Font and font color</source>
            <translation>Шрифт и цвет шрифта</translation>
        </message>
        <message>
            <source>Fill color</source>
            <translation>Цвет заливки</translation>
        </message>
        <message>
            <source>Color of font and fill</source>
            <translation>Цвет шрифта и заливки</translation>
        </message>
        <message>
            <source>Pointer</source>
            <translation>Указатель</translation>
        </message>
        <message>
            <source>Hand</source>
            <translation>Рука</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>Выделение</translation>
        </message>
        <message>
            <source>Rect</source>
            <translation>Прямоуг.</translation>
        </message>
        <message>
            <source>Round</source>
            <translation>Скругл.</translation>
        </message>
        <message>
            <source>Ellipse</source>
            <translation>Эллипс</translation>
        </message>
        <message>
            <source>Pen</source>
            <translation>Перо</translation>
        </message>
        <message>
            <source>Polyline</source>
            <translation>Ломаная</translation>
        </message>
        <message>
            <source>Line</source>
            <translation>Линия</translation>
        </message>
        <message>
            <source>Text</source>
            <translation>Текст</translation>
        </message>
        <message>
            <source>Eraser</source>
            <translation>Ластик</translation>
        </message>
        <message>
            <source>Fill</source>
            <translation>Заливка</translation>
        </message>
        <message>
            <source>Spray</source>
            <translation>Спрей</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Масштаб</translation>
        </message>
        <message>
            <source>Effects</source>
            <translation>Эффекты</translation>
        </message>
        <message>
            <source>[ Select an object ]</source>
            <translation>[ Выбор объекта ]</translation>
        </message>
        <message>
            <source>[ Free hand ]</source>
            <translation>[ Рука: сдвиг изображения ]</translation>
        </message>
        <message>
            <source>[ Selection ]</source>
            <translation>[ Выделение области ]</translation>
        </message>
        <message>
            <source>[ Rectangle ]</source>
            <translation>[ Прямоугольник ]</translation>
        </message>
        <message>
            <source>[ Round rectangle ]</source>
            <translation>[ Скруглённый прямоугольник ]</translation>
        </message>
        <message>
            <source>[ Ellipse ]</source>
            <translation>[ Эллипс ]</translation>
        </message>
        <message>
            <source>[ Pen ]</source>
            <translation>[ Перо ]</translation>
        </message>
        <message>
            <source>[ Polyline ]</source>
            <translation>[ Ломаная линия ]</translation>
        </message>
        <message>
            <source>[ Line ]</source>
            <translation>[ Линия ]</translation>
        </message>
        <message>
            <source>[ Text ]</source>
            <translation>[ Текст ]</translation>
        </message>
        <message>
            <source>[ Eraser ]</source>
            <translation>[ Ластик ]</translation>
        </message>
        <message>
            <source>[ Fill ]</source>
            <translation>[ Заливка ]</translation>
        </message>
        <message>
            <source>[ Spray ]</source>
            <translation>[ Распылитель ]</translation>
        </message>
        <message>
            <source>[ Zoom ]</source>
            <translation>[ Масштаб ]</translation>
        </message>
        <message>
            <source>[ Graphic effects ]</source>
            <translation>[ Графические эффекты ]</translation>
        </message>
        <message>
            <source>Font color</source>
            <translation>Цвет шрифта</translation>
        </message>
        <message>
            <source>Font...</source>
            <translation>Шрифт...</translation>
        </message>
        <message>
            <source>Spray color</source>
            <translation>Цвет распыления</translation>
        </message>
        <message>
            <source>Select all vector objects</source>
            <translation>Выделить все объекты</translation>
        </message>
        <message>
            <source>Hide \ Show all vector objects</source>
            <translation>Скрыть \ показать объекты</translation>
        </message>
        <message>
            <source>Merge</source>
            <translation>Объединить</translation>
        </message>
        <message>
            <source>Selected objects</source>
            <translation>Выделенные объекты</translation>
        </message>
        <message>
            <source>All vector objects</source>
            <translation>Все векторные объекты</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Удалить</translation>
        </message>
    </context>
    <context>
        <name>tessaly::Effects</name>
        <message numerus="yes">
            <source>This command needs %n value(s).</source>
            <translation>
                <numerusform>Этой команде нужно %n значение.</numerusform>
                <numerusform>Этой команде нужно %n значения.</numerusform>
                <numerusform>Этой команде нужно %n значений.</numerusform>
            </translation>
        </message>
        <message>
            <source>Effects</source>
            <translation>Эффекты</translation>
        </message>
        <message>
            <source>The picture would be too large (%1 x %2 pixels).</source>
            <translation>Изображение получилось бы слишком большим (%1 x %2 пикселей).</translation>
        </message>
        <message>
            <source>There is no frame to change.</source>
            <translation>Нет кадра для изменения.</translation>
        </message>
        <message>
            <source>There is not enough memory for this effect.</source>
            <translation>Для этого эффекта не хватает памяти.</translation>
        </message>
        <message>
            <source>The blur value must be a number.</source>
            <translation>Значение размытия должно быть числом.</translation>
        </message>
        <message>
            <source>The blur radius must be a number.</source>
            <translation>Радиус размытия должен быть числом.</translation>
        </message>
        <message>
            <source>The angle must be a number.</source>
            <translation>Угол должен быть числом.</translation>
        </message>
        <message>
            <source>The angle must lie between -360 and 360 degrees.</source>
            <translation>Угол должен быть от -360 до 360 градусов.</translation>
        </message>
        <message>
            <source>There is no adjusted picture.</source>
            <translation>Нет исправленного изображения.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::EffectsPanel</name>
        <message>
            <source>Current frame</source>
            <translation>Текущий кадр</translation>
        </message>
        <message>
            <source>The effects change the current frame</source>
            <translation>Эффекты меняют текущий кадр</translation>
        </message>
        <message>
            <source>Selected frames</source>
            <translation>Выбранные кадры</translation>
        </message>
        <message>
            <source>The effects change every selected frame, as one undo step</source>
            <translation>Эффекты меняют все выбранные кадры, одним шагом отмены</translation>
        </message>
        <message>
            <source>  Negative</source>
            <translation>  Негатив</translation>
        </message>
        <message>
            <source>  Grayscale</source>
            <translation>  Оттенки серого</translation>
        </message>
        <message>
            <source>  Monochrome</source>
            <translation>  Чёрно-белое</translation>
        </message>
        <message>
            <source>  Shadow</source>
            <translation>  Тень</translation>
        </message>
        <message>
            <source>  Blur</source>
            <translation>  Размытие</translation>
        </message>
        <message>
            <source>  Flip horizontally</source>
            <translation>  Отразить по горизонтали</translation>
        </message>
        <message>
            <source>  Flip vertically</source>
            <translation>  Отразить по вертикали</translation>
        </message>
        <message>
            <source>  Rotate</source>
            <translation>  Повернуть</translation>
        </message>
        <message>
            <source>[ Color effects ]</source>
            <translation>[ Цветовые эффекты ]</translation>
        </message>
        <message>
            <source>[ Transition effect ]</source>
            <translation>[ Эффект перехода ]</translation>
        </message>
        <message>
            <source>[ Animated text ]</source>
            <translation>[ Анимированный текст ]</translation>
        </message>
        <message>
            <source>Left at 90 degrees</source>
            <translation>Влево на 90 градусов</translation>
        </message>
        <message>
            <source>Right at 90 degrees</source>
            <translation>Вправо на 90 градусов</translation>
        </message>
        <message>
            <source>Left at 45 degrees</source>
            <translation>Влево на 45 градусов</translation>
        </message>
        <message>
            <source>Right at 45 degrees</source>
            <translation>Вправо на 45 градусов</translation>
        </message>
        <message>
            <source>Custom value</source>
            <translation>Произвольное значение</translation>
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
        <name>tessaly::FileBrowser</name>
        <message>
            <source>No recent documents</source>
            <translation>Нет недавних документов</translation>
        </message>
        <message>
            <source>Create New Folder</source>
            <translation>Создать новую папку</translation>
        </message>
        <message>
            <source>New Folder Name</source>
            <translation>Имя новой папки</translation>
        </message>
        <message>
            <source>New Folder</source>
            <translation>Новая папка</translation>
        </message>
        <message>
            <source>Recent documents</source>
            <translation>Недавние документы</translation>
        </message>
        <message>
            <source>Desktop</source>
            <translation>Рабочий стол</translation>
        </message>
        <message>
            <source>My documents</source>
            <translation>Мои документы</translation>
        </message>
        <message>
            <source>My computer</source>
            <translation>Мой компьютер</translation>
        </message>
        <message>
            <source>Network</source>
            <translation>Сеть</translation>
        </message>
        <message>
            <source>Move back</source>
            <translation>Назад</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Вперёд</translation>
        </message>
        <message>
            <source>Level up</source>
            <translation>На уровень вверх</translation>
        </message>
        <message>
            <source>New folder</source>
            <translation>Новая папка</translation>
        </message>
        <message>
            <source>View</source>
            <translation>Вид</translation>
        </message>
        <message>
            <source>Outline</source>
            <translation>Эскизы</translation>
        </message>
        <message>
            <source>Large icons</source>
            <translation>Крупные значки</translation>
        </message>
        <message>
            <source>Small icons</source>
            <translation>Мелкие значки</translation>
        </message>
        <message>
            <source>List</source>
            <translation>Список</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Таблица</translation>
        </message>
        <message>
            <source>&amp;Folder:</source>
            <translation>&amp;Папка:</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FrameClipboard</name>
        <message>
            <source>The clipboard holds no picture.</source>
            <translation>В буфере обмена нет изображения.</translation>
        </message>
        <message>
            <source>The picture on the clipboard (%1 x %2 pixels) is too large to be pasted.</source>
            <translation>Изображение в буфере обмена (%1 x %2 пикселей) слишком велико для вставки.</translation>
        </message>
        <message>
            <source>The clipboard holds no vector objects.</source>
            <translation>В буфере обмена нет векторных объектов.</translation>
        </message>
        <message>
            <source>The clipboard holds no frames.</source>
            <translation>В буфере обмена нет кадров.</translation>
        </message>
        <message>
            <source>The frames on the clipboard cannot be read: %1</source>
            <translation>Не удаётся прочитать кадры из буфера обмена: %1</translation>
        </message>
        <message>
            <source>The vector objects on the clipboard cannot be read: %1</source>
            <translation>Не удаётся прочитать векторные объекты из буфера обмена: %1</translation>
        </message>
        <message>
            <source>The vector objects on the clipboard cannot be read: unexpected bytes follow them</source>
            <translation>Не удаётся прочитать векторные объекты из буфера обмена: за ними следуют лишние байты</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FrameCommands</name>
        <message>
            <source>The new frame does not fit into memory.</source>
            <translation>Новый кадр не помещается в память.</translation>
        </message>
        <message>
            <source>The copy of the frame does not fit into memory.</source>
            <translation>Копия кадра не помещается в память.</translation>
        </message>
        <message>
            <source>Every n-th frame: n must be 2 or more.</source>
            <translation>Каждый n-й кадр: n должно быть не меньше 2.</translation>
        </message>
        <message>
            <source>The animation has fewer than %1 frames; no frame would be deleted.</source>
            <translation>В анимации меньше %1 кадров; ни один кадр не был бы удалён.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FrameExport</name>
        <message>
            <source>Compuserve GIF Image</source>
            <translation>Изображение Compuserve GIF</translation>
        </message>
        <message>
            <source>Portable network graphics</source>
            <translation>Portable network graphics</translation>
        </message>
        <message>
            <source>JPEG Image File</source>
            <translation>Файл изображения JPEG</translation>
        </message>
        <message>
            <source>Bitmaps</source>
            <translation>Точечные рисунки</translation>
        </message>
        <message>
            <source>Unknown picture type %1.</source>
            <translation>Неизвестный тип изображения %1.</translation>
        </message>
        <message>
            <source>There is no frame %1.</source>
            <translation>Кадра %1 нет.</translation>
        </message>
        <message>
            <source>Cannot write %1: %2</source>
            <translation>Не удалось записать %1: %2</translation>
        </message>
    </context>
    <context>
        <name>tessaly::FrameMenus</name>
        <message>
            <source>Cut</source>
            <translation>Вырезать</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Копировать</translation>
        </message>
        <message>
            <source>Convert all vector objects to bitmap</source>
            <translation>Преобразовать все векторные объекты в растр</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Удалить</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Вставить</translation>
        </message>
        <message>
            <source>Image from clipboard</source>
            <translation>Изображение из буфера обмена</translation>
        </message>
        <message>
            <source>Delete every n-th frame</source>
            <translation>Удалить каждый n-й кадр</translation>
        </message>
        <message>
            <source>Delete every n-th frame, n:</source>
            <translation>Удалить каждый n-й кадр, n:</translation>
        </message>
        <message>
            <source>Frames</source>
            <translation>Кадры</translation>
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
            <translation>По горизонтали</translation>
        </message>
        <message>
            <source>Vertical position</source>
            <translation>По вертикали</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Изменить</translation>
        </message>
        <message>
            <source>Change the size and position of the frames</source>
            <translation>Изменить размер и положение кадров</translation>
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
            <source>Pick the transparent color with the pipette on the frame</source>
            <translation>Взять прозрачный цвет пипеткой на кадре</translation>
        </message>
        <message>
            <source>Show the palette of the frame and replace its colors</source>
            <translation>Показать палитру кадра и заменить её цвета</translation>
        </message>
        <message>
            <source>Replace the palette color last changed in the other frames as well</source>
            <translation>Заменить последний изменённый цвет палитры и в остальных кадрах</translation>
        </message>
        <message>
            <source>Change palette</source>
            <translation>Изменить палитру</translation>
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
        <message>
            <source>Play [Space]</source>
            <translation>Воспроизвести [Space]</translation>
        </message>
        <message>
            <source>Pause [Space]</source>
            <translation>Пауза [Space]</translation>
        </message>
        <message>
            <source>Back one frame [Left]</source>
            <translation>На кадр назад [Left]</translation>
        </message>
        <message>
            <source>Forward one frame [Right]</source>
            <translation>На кадр вперёд [Right]</translation>
        </message>
        <message>
            <source>Rewind [Ctrl+Left]</source>
            <translation>В начало [Ctrl+Left]</translation>
        </message>
        <message>
            <source>Fast forward [Ctrl+Right]</source>
            <translation>В конец [Ctrl+Right]</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Начало</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Конец</translation>
        </message>
        <message>
            <source>Start frame:</source>
            <translation>Начальный кадр:</translation>
        </message>
        <message>
            <source>End frame:</source>
            <translation>Конечный кадр:</translation>
        </message>
        <message>
            <source>The total number of selected frames:</source>
            <translation>Всего выбрано кадров:</translation>
        </message>
        <message>
            <source>Width:</source>
            <translation>Ширина:</translation>
        </message>
        <message>
            <source>Height:</source>
            <translation>Высота:</translation>
        </message>
        <message>
            <source>Aspect ratio</source>
            <translation>Соотношение сторон</translation>
        </message>
        <message>
            <source>Original size:</source>
            <translation>Исходный размер:</translation>
        </message>
        <message>
            <source>Create GIF animation</source>
            <translation>Создать GIF-анимацию</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Frames extracting...</source>
            <translation>Извлечение кадров...</translation>
        </message>
        <message>
            <source>Time:</source>
            <translation>Время:</translation>
        </message>
        <message>
            <source>End frame should be higher then start one!</source>
            <translation>Конечный кадр должен быть больше начального!</translation>
        </message>
        <message>
            <source>The animation cannot be larger than the video (%1 x %2).</source>
            <translation>Анимация не может быть больше видео (%1 x %2).</translation>
        </message>
    </context>
    <context>
        <name>tessaly::InfoForm</name>
        <message>
            <source>Question</source>
            <translation>Вопрос</translation>
        </message>
        <message>
            <source>This image has vector objects.</source>
            <translation>В данном изображении присутствуют векторные объекты.</translation>
        </message>
        <message>
            <source>If they do not raster, then the parameters for the objects</source>
            <translation>Если их не растрировать, параметры объектов</translation>
        </message>
        <message>
            <source>remain unchanged, and the effect will be applied only to an</source>
            <translation>останутся прежними, а эффект будет применён только к</translation>
        </message>
        <message>
            <source>image. What Should I do?</source>
            <translation>изображению. Что сделать?</translation>
        </message>
        <message>
            <source>Make vector objects raster and continue</source>
            <translation>Растрировать векторные объекты и продолжить</translation>
        </message>
        <message>
            <source>Do not change and continue</source>
            <translation>Не изменять и продолжить</translation>
        </message>
    </context>
    <context>
        <name>tessaly::InsertPage</name>
        <message>
            <source>Paste as a new frame</source>
            <translation>Вставить как новый кадр</translation>
        </message>
        <message>
            <source>Paste in the current frame</source>
            <translation>Вставить в текущий кадр</translation>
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
            <source>Select all</source>
            <translation>Выделить все</translation>
        </message>
        <message>
            <source>Show frames before</source>
            <translation>Показывать предыдущие фреймы</translation>
        </message>
        <message>
            <source>Shows the frames before this one, dimmed, where this frame is see-through. The frame itself does not change.</source>
            <translation>Показывает приглушённо предыдущие фреймы там, где этот фрейм прозрачен. Сам фрейм не меняется.</translation>
        </message>
        <message>
            <source>Not saved</source>
            <translation>Не сохранено</translation>
        </message>
    </context>
    <context>
        <name>tessaly::MainForm</name>
        <message>
            <source>The recovery copy of the animation could not be written: %1</source>
            <translation>Не удалось записать резервную копию анимации: %1</translation>
        </message>
        <message>
            <source>Current frame</source>
            <translation>Текущий кадр</translation>
        </message>
        <message>
            <source>Selected frames</source>
            <translation>Выбранные кадры</translation>
        </message>
        <message>
            <source>Lumatrix Tessaly</source>
            <translation>Lumatrix Tessaly</translation>
        </message>
        <message>
            <source>Project File (*.tsproj)</source>
            <translation>Файл проекта (*.tsproj)</translation>
        </message>
        <message>
            <source>Cannot build the GIF: %1</source>
            <translation>Не удаётся построить GIF: %1</translation>
        </message>
        <message>
            <source>Compuserve GIF Image (*.gif)</source>
            <translation>Изображение Compuserve GIF (*.gif)</translation>
        </message>
        <message>
            <source>Cannot save the project %1: %2</source>
            <translation>Не удаётся сохранить проект %1: %2</translation>
        </message>
        <message>
            <source>&amp;New</source>
            <translation>&amp;Создать</translation>
        </message>
        <message>
            <source>&amp;Open</source>
            <translation>&amp;Открыть</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Сохранить</translation>
        </message>
        <message>
            <source>Create new animation</source>
            <translation>Создать новую анимацию</translation>
        </message>
        <message>
            <source>Create animated banner</source>
            <translation>Создать анимированный баннер</translation>
        </message>
        <message>
            <source>Create animated button</source>
            <translation>Создать анимированную кнопку</translation>
        </message>
        <message>
            <source>Open animation</source>
            <translation>Открыть анимацию</translation>
        </message>
        <message>
            <source>Open project</source>
            <translation>Открыть проект</translation>
        </message>
        <message>
            <source>Add image</source>
            <translation>Добавить изображение</translation>
        </message>
        <message>
            <source>Save current animation</source>
            <translation>Сохранить текущую анимацию</translation>
        </message>
        <message>
            <source>Save animation as...</source>
            <translation>Сохранить анимацию как...</translation>
        </message>
        <message>
            <source>Save project</source>
            <translation>Сохранить проект</translation>
        </message>
        <message>
            <source>Import video</source>
            <translation>Импорт видео</translation>
        </message>
        <message>
            <source>Export to AVI</source>
            <translation>Экспорт в AVI</translation>
        </message>
        <message>
            <source>Export to Flash (SWF)</source>
            <translation>Экспорт во Flash (SWF)</translation>
        </message>
        <message>
            <source>Export all frames</source>
            <translation>Экспорт всех кадров</translation>
        </message>
        <message>
            <source>Export selected frames</source>
            <translation>Экспорт выбранных кадров</translation>
        </message>
        <message>
            <source>Title bar</source>
            <translation>Заголовок</translation>
        </message>
        <message>
            <source>Save animation</source>
            <translation>Сохранить анимацию</translation>
        </message>
        <message>
            <source>Undo</source>
            <translation>Отменить</translation>
        </message>
        <message>
            <source>Redo</source>
            <translation>Повторить</translation>
        </message>
        <message>
            <source>&amp;Rotate</source>
            <translation>&amp;Повернуть</translation>
        </message>
        <message>
            <source>&amp;Flip</source>
            <translation>&amp;Отразить</translation>
        </message>
        <message>
            <source>Left at 90 degrees</source>
            <translation>Влево на 90 градусов</translation>
        </message>
        <message>
            <source>Right at 90 degrees</source>
            <translation>Вправо на 90 градусов</translation>
        </message>
        <message>
            <source>Left at 45 degrees</source>
            <translation>Влево на 45 градусов</translation>
        </message>
        <message>
            <source>Right at 45 degrees</source>
            <translation>Вправо на 45 градусов</translation>
        </message>
        <message>
            <source>Custom value</source>
            <translation>Произвольное значение</translation>
        </message>
        <message>
            <source>Vertically</source>
            <translation>По вертикали</translation>
        </message>
        <message>
            <source>Horizontally</source>
            <translation>По горизонтали</translation>
        </message>
        <message>
            <source>Video for Windows (AVI) (*.avi)</source>
            <translation>Video for Windows (AVI) (*.avi)</translation>
        </message>
        <message>
            <source>Shockwave Flash (SWF) (*.swf)</source>
            <translation>Shockwave Flash (SWF) (*.swf)</translation>
        </message>
        <message>
            <source>File open error:</source>
            <translation>Ошибка открытия файла:</translation>
        </message>
        <message>
            <source>Finished!</source>
            <translation>Готово!</translation>
        </message>
        <message>
            <source>Cannot clear the list: %1</source>
            <translation>Не удалось очистить список: %1</translation>
        </message>
        <message>
            <source>The file %1 no longer exists.</source>
            <translation>Файл %1 больше не существует.</translation>
        </message>
        <message>
            <source>Menu</source>
            <translation>Меню</translation>
        </message>
        <message>
            <source>Show or hide the start panel</source>
            <translation>Показать или скрыть начальную панель</translation>
        </message>
        <message>
            <source>Main</source>
            <translation>Главная</translation>
        </message>
        <message>
            <source>Information</source>
            <translation>Информация</translation>
        </message>
        <message>
            <source>The help pages are not installed with this copy of the program.</source>
            <translation>Страницы справки не установлены с этой копией программы.</translation>
        </message>
        <message>
            <source>No program could show the help page %1.</source>
            <translation>Ни одна программа не смогла показать страницу справки %1.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::MasterBannerForm</name>
        <message>
            <source>Master of creation of animated banner</source>
            <translation>Мастер создания анимированного баннера</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Назад</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Далее</translation>
        </message>
        <message>
            <source>Finish</source>
            <translation>Готово</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Select default size</source>
            <translation>Выбрать стандартный размер</translation>
        </message>
        <message>
            <source>Set user size</source>
            <translation>Задать свой размер</translation>
        </message>
        <message>
            <source>Width:</source>
            <translation>Ширина:</translation>
        </message>
        <message>
            <source>Height:</source>
            <translation>Высота:</translation>
        </message>
        <message>
            <source>Get size of background picture</source>
            <translation>Взять размер фонового изображения</translation>
        </message>
        <message>
            <source>Browse ...</source>
            <translation>Обзор ...</translation>
        </message>
        <message>
            <source>One color</source>
            <translation>Один цвет</translation>
        </message>
        <message>
            <source>Gradient color</source>
            <translation>Градиент</translation>
        </message>
        <message>
            <source>Fill with picture</source>
            <translation>Заливка изображением</translation>
        </message>
        <message>
            <source>Tile</source>
            <translation>Мозаика</translation>
        </message>
        <message>
            <source>Stretch</source>
            <translation>Растянуть</translation>
        </message>
        <message>
            <source>Centre</source>
            <translation>По центру</translation>
        </message>
        <message>
            <source>Frame</source>
            <translation>Рамка</translation>
        </message>
        <message>
            <source>Increases image size</source>
            <translation>Увеличивает размер изображения</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Пропорционально</translation>
        </message>
        <message>
            <source>Bevel color</source>
            <translation>Цвет скоса</translation>
        </message>
        <message>
            <source>Color:</source>
            <translation>Цвет:</translation>
        </message>
        <message>
            <source>Start color:</source>
            <translation>Начальный цвет:</translation>
        </message>
        <message>
            <source>End color:</source>
            <translation>Конечный цвет:</translation>
        </message>
        <message>
            <source>Style:</source>
            <translation>Стиль:</translation>
        </message>
        <message>
            <source>Top:</source>
            <translation>Сверху:</translation>
        </message>
        <message>
            <source>Left:</source>
            <translation>Слева:</translation>
        </message>
        <message>
            <source>Bottom</source>
            <translation>Снизу</translation>
        </message>
        <message>
            <source>Right:</source>
            <translation>Справа:</translation>
        </message>
        <message>
            <source>Left to right, end to start</source>
            <translation>Слева направо, от конечного к начальному</translation>
        </message>
        <message>
            <source>Left to right, start to end</source>
            <translation>Слева направо, от начального к конечному</translation>
        </message>
        <message>
            <source>Sides to middle, start to end</source>
            <translation>От краёв к середине, от начального к конечному</translation>
        </message>
        <message>
            <source>Top to bottom, end to start</source>
            <translation>Сверху вниз, от конечного к начальному</translation>
        </message>
        <message>
            <source>Top to bottom, start to end</source>
            <translation>Сверху вниз, от начального к конечному</translation>
        </message>
        <message>
            <source>Middle to top and bottom</source>
            <translation>От середины вверх и вниз</translation>
        </message>
        <message>
            <source>Banner size</source>
            <translation>Размер баннера</translation>
        </message>
        <message>
            <source>Banner background</source>
            <translation>Фон баннера</translation>
        </message>
        <message>
            <source>Text messages</source>
            <translation>Текстовые сообщения</translation>
        </message>
        <message>
            <source>Set your banner size in pixels</source>
            <translation>Задайте размер баннера в пикселях</translation>
        </message>
        <message>
            <source>Select filling style for your banner</source>
            <translation>Выберите способ заливки баннера</translation>
        </message>
        <message>
            <source>You can use 5 text messages as max</source>
            <translation>Можно использовать не более 5 текстовых сообщений</translation>
        </message>
        <message>
            <source>Enter text for animation!</source>
            <translation>Введите текст для анимации!</translation>
        </message>
    </context>
    <context>
        <name>tessaly::NewPage</name>
        <message>
            <source>New animation</source>
            <translation>Новая анимация</translation>
        </message>
        <message>
            <source>Width:</source>
            <translation>Ширина:</translation>
        </message>
        <message>
            <source>Height:</source>
            <translation>Высота:</translation>
        </message>
        <message>
            <source> px</source>
            <translation> пикс.</translation>
        </message>
        <message>
            <source>The width and height are the same</source>
            <translation>Ширина и высота одинаковы</translation>
        </message>
        <message>
            <source>Color:</source>
            <translation>Цвет:</translation>
        </message>
        <message>
            <source>...</source>
            <translation>...</translation>
        </message>
        <message>
            <source>Choose the background color in the color dialog</source>
            <translation>Выбрать цвет фона в диалоге цветов</translation>
        </message>
    </context>
    <context>
        <name>tessaly::NoticeBar</name>
        <message>
            <source>Close this notice</source>
            <translation>Закрыть это сообщение</translation>
        </message>
    </context>
    <context>
        <name>tessaly::OpenDialogForm</name>
        <message>
            <source>File &amp;name:</source>
            <translation>&amp;Имя файла:</translation>
        </message>
        <message>
            <source>Files of &amp;type:</source>
            <translation>&amp;Тип файлов:</translation>
        </message>
        <message>
            <source>Preview</source>
            <translation>Просмотр</translation>
        </message>
        <message>
            <source>Display all the files sequentially in the preview window</source>
            <translation>Показывать все файлы последовательно в окне просмотра</translation>
        </message>
        <message>
            <source>&amp;Open</source>
            <translation>&amp;Открыть</translation>
        </message>
        <message>
            <source>&amp;Stop</source>
            <translation>&amp;Стоп</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Add &amp;all frames</source>
            <translation>Добавить &amp;все кадры</translation>
        </message>
        <message>
            <source>Add &amp;selected frames</source>
            <translation>Добавить в&amp;ыбранные кадры</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Назад</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>CompuServe Image (*.gif)</source>
            <translation>Изображение CompuServe (*.gif)</translation>
        </message>
        <message>
            <source>All supported (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.cur;*.psd;*.pcx)</source>
            <translation>Все поддерживаемые (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.cur;*.psd;*.pcx)</translation>
        </message>
        <message>
            <source>Compuserve GIF Image (*.gif)</source>
            <translation>Изображение Compuserve GIF (*.gif)</translation>
        </message>
        <message>
            <source>Portable network graphics (*.png)</source>
            <translation>Portable network graphics (*.png)</translation>
        </message>
        <message>
            <source>JPEG Image File (*.jpg)</source>
            <translation>Файл изображения JPEG (*.jpg)</translation>
        </message>
        <message>
            <source>JPEG Image File (*.jpeg)</source>
            <translation>Файл изображения JPEG (*.jpeg)</translation>
        </message>
        <message>
            <source>Bitmaps (*.bmp)</source>
            <translation>Точечные рисунки (*.bmp)</translation>
        </message>
        <message>
            <source>Icons (*.ico)</source>
            <translation>Значки (*.ico)</translation>
        </message>
        <message>
            <source>Cursors (*.cur)</source>
            <translation>Курсоры (*.cur)</translation>
        </message>
        <message>
            <source>Photoshop (*.psd)</source>
            <translation>Photoshop (*.psd)</translation>
        </message>
        <message>
            <source>PCX (*.pcx)</source>
            <translation>PCX (*.pcx)</translation>
        </message>
        <message>
            <source>The folder or file %1 does not exist.</source>
            <translation>Папка или файл %1 не существует.</translation>
        </message>
        <message>
            <source>The file %1 does not exist.</source>
            <translation>Файл %1 не существует.</translation>
        </message>
        <message>
            <source>These files do not exist: %1.</source>
            <translation>Эти файлы не существуют: %1.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::OperationDialogs</name>
        <message>
            <source>Create new animation</source>
            <translation>Создать новую анимацию</translation>
        </message>
        <message>
            <source>Frame size and origin</source>
            <translation>Размер и начало кадра</translation>
        </message>
        <message>
            <source>Canvas size</source>
            <translation>Размер холста</translation>
        </message>
        <message>
            <source>Transparency</source>
            <translation>Прозрачность</translation>
        </message>
        <message>
            <source>Palette</source>
            <translation>Палитра</translation>
        </message>
        <message>
            <source>Web page</source>
            <translation>Веб-страница</translation>
        </message>
        <message>
            <source>  Shadow</source>
            <translation>  Тень</translation>
        </message>
        <message>
            <source>  Blur</source>
            <translation>  Размытие</translation>
        </message>
        <message>
            <source>  Rotate</source>
            <translation>  Повернуть</translation>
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
            <source> Russian</source>
            <translation> Русский</translation>
        </message>
        <message>
            <source> English</source>
            <translation> Английский</translation>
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
            <source>&amp;Over 256 colours</source>
            <translation>&amp;Более 256 цветов</translation>
        </message>
        <message>
            <source>Median cut (closest colours)</source>
            <translation>Медианное сечение (ближайшие цвета)</translation>
        </message>
        <message>
            <source>Histogram (the classic reduction)</source>
            <translation>Гистограмма (классическое уменьшение)</translation>
        </message>
        <message>
            <source>How Save and Save As reduce a frame that holds more colours than a GIF palette</source>
            <translation>Как «Сохранить» и «Сохранить как» уменьшают число цветов кадра, в котором их больше, чем вмещает палитра GIF</translation>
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
            <source>These options are kept between runs. This version never looks for updates over the network: the update options are only kept.</source>
            <translation>Эти настройки сохраняются между запусками. Эта версия никогда не ищет обновления через сеть: настройки обновления только сохраняются.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::PalettePage</name>
        <message>
            <source>Double-click a color to replace it in the palette</source>
            <translation>Дважды щёлкните цвет, чтобы заменить его в палитре</translation>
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
        <name>tessaly::PreviewStrip</name>
        <message>
            <source>Loading...</source>
            <translation>Загрузка...</translation>
        </message>
    </context>
    <context>
        <name>tessaly::PublishMenu</name>
        <message>
            <source>Projects and GIF images now open with Tessaly.</source>
            <translation>Теперь проекты и изображения GIF открываются в Tessaly.</translation>
        </message>
        <message>
            <source>&amp;Web page</source>
            <translation>&amp;Веб-страница</translation>
        </message>
        <message>
            <source>Generate animation and web-pages</source>
            <translation>Создать анимацию и веб-страницы</translation>
        </message>
        <message>
            <source>Preview animation in browser</source>
            <translation>Просмотр анимации в браузере</translation>
        </message>
        <message>
            <source>Associate project files</source>
            <translation>Связать файлы проектов</translation>
        </message>
    </context>
    <context>
        <name>tessaly::PublishPage</name>
        <message>
            <source>Folder:</source>
            <translation>Папка:</translation>
        </message>
        <message>
            <source>Page title:</source>
            <translation>Заголовок страницы:</translation>
        </message>
        <message>
            <source>Choose the folder for the web page</source>
            <translation>Выбрать папку для веб-страницы</translation>
        </message>
        <message>
            <source>Folder for the web page</source>
            <translation>Папка для веб-страницы</translation>
        </message>
    </context>
    <context>
        <name>tessaly::RotatePage</name>
        <message>
            <source>Angle:</source>
            <translation>Угол:</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>По умолчанию</translation>
        </message>
        <message>
            <source>Include vector objects</source>
            <translation>Включить векторные объекты</translation>
        </message>
    </context>
    <context>
        <name>tessaly::SaveAsForm</name>
        <message>
            <source>Save as...</source>
            <translation>Сохранить как...</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Воспроизвести</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Стоп</translation>
        </message>
        <message>
            <source>|&lt;</source>
            <translation>|&lt;</translation>
        </message>
        <message>
            <source>First frame</source>
            <translation>Первый кадр</translation>
        </message>
        <message>
            <source>&lt;</source>
            <translation>&lt;</translation>
        </message>
        <message>
            <source>Previous frame</source>
            <translation>Предыдущий кадр</translation>
        </message>
        <message>
            <source>&gt;</source>
            <translation>&gt;</translation>
        </message>
        <message>
            <source>Next frame</source>
            <translation>Следующий кадр</translation>
        </message>
        <message>
            <source>&gt;|</source>
            <translation>&gt;|</translation>
        </message>
        <message>
            <source>Last frame</source>
            <translation>Последний кадр</translation>
        </message>
        <message>
            <source>Colors count</source>
            <translation>Количество цветов</translation>
        </message>
        <message>
            <source>Dithering</source>
            <translation>Смешивание</translation>
        </message>
        <message>
            <source>Lossy</source>
            <translation>С потерями</translation>
        </message>
        <message>
            <source>0 keeps every colour exactly; higher values give smaller files with more colour error</source>
            <translation>0 сохраняет все цвета точно; чем больше значение, тем меньше файл и сильнее искажение цветов</translation>
        </message>
        <message>
            <source>Monochrome (black&amp;white)</source>
            <translation>Монохромное (чёрно-белое)</translation>
        </message>
        <message>
            <source>Grayscale (256 shades)</source>
            <translation>Оттенки серого (256)</translation>
        </message>
        <message>
            <source>Nearest Color</source>
            <translation>Ближайший цвет</translation>
        </message>
        <message>
            <source>Floyd-Steinberg</source>
            <translation>Флойд — Стейнберг</translation>
        </message>
        <message>
            <source>Stucki</source>
            <translation>Стаки</translation>
        </message>
        <message>
            <source>Sierra</source>
            <translation>Сьерра</translation>
        </message>
        <message>
            <source>JaJuNI</source>
            <translation>Джарвис — Джудис — Нинке</translation>
        </message>
        <message>
            <source>SteveArche</source>
            <translation>Стивенсон — Арс</translation>
        </message>
        <message>
            <source>Burkes</source>
            <translation>Беркс</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Применить</translation>
        </message>
        <message>
            <source>Crop transparent areas</source>
            <translation>Обрезать прозрачные области</translation>
        </message>
        <message>
            <source>Merge identical frames</source>
            <translation>Объединить одинаковые кадры</translation>
        </message>
        <message>
            <source>Sort and pack color maps</source>
            <translation>Упорядочить и сжать палитры</translation>
        </message>
        <message>
            <source>Remove passive elements</source>
            <translation>Удалить пассивные элементы</translation>
        </message>
        <message>
            <source>Create global color map</source>
            <translation>Создать глобальную палитру</translation>
        </message>
        <message>
            <source>Fit in</source>
            <translation>Уложиться в</translation>
        </message>
        <message>
            <source>Apply looks for the best-looking GIF of at most this size: lossless optimisations first, then lossy compression, fewer colours, no dithering, dropped frames and smaller pictures</source>
            <translation>«Применить» ищет GIF наилучшего качества размером не больше этого: сначала оптимизации без потерь, затем сжатие с потерями, меньше цветов, отказ от дизеринга, отбрасывание кадров и уменьшение изображений</translation>
        </message>
        <message>
            <source>KB</source>
            <translation>КБ</translation>
        </message>
        <message>
            <source>MB</source>
            <translation>МБ</translation>
        </message>
        <message>
            <source>Unoptimized:</source>
            <translation>Без оптимизации:</translation>
        </message>
        <message>
            <source>Optimized:</source>
            <translation>После оптимизации:</translation>
        </message>
        <message>
            <source>The preview does not show the chosen options yet. Apply shows them; OK applies them before saving.</source>
            <translation>Просмотр ещё не показывает выбранные параметры. «Применить» покажет их; OK применит их перед сохранением.</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Looking for the best GIF within %1...</source>
            <translation>Поиск лучшего GIF в пределах %1...</translation>
        </message>
        <message>
            <source>Best within %1 so far: %2 (%3 candidates)</source>
            <translation>Лучший пока в пределах %1: %2 (вариантов: %3)</translation>
        </message>
        <message>
            <source>Nothing within %1 yet (%2 candidates)</source>
            <translation>В пределах %1 пока ничего нет (вариантов: %2)</translation>
        </message>
    </context>
    <context>
        <name>tessaly::ShadowPage</name>
        <message>
            <source>Intensity:</source>
            <translation>Интенсивность:</translation>
        </message>
        <message>
            <source>Blur:</source>
            <translation>Размытие:</translation>
        </message>
        <message>
            <source>Distance:</source>
            <translation>Расстояние:</translation>
        </message>
        <message>
            <source>Include vector objects</source>
            <translation>Включить векторные объекты</translation>
        </message>
    </context>
    <context>
        <name>tessaly::SizeCommands</name>
        <message>
            <source>The width and height must be between %1 and %2 pixels.</source>
            <translation>Ширина и высота должны быть от %1 до %2 пикселей.</translation>
        </message>
        <message>
            <source>The frames would not fit into memory at %1 x %2 pixels.</source>
            <translation>Кадры размером %1 x %2 пикселей не поместятся в память.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::SizePage</name>
        <message>
            <source>Size in pixels</source>
            <translation>Размер в пикселях</translation>
        </message>
        <message>
            <source>Size Percentage</source>
            <translation>Размер в процентах</translation>
        </message>
        <message>
            <source>Width:</source>
            <translation>Ширина:</translation>
        </message>
        <message>
            <source>Height:</source>
            <translation>Высота:</translation>
        </message>
        <message>
            <source>Keep aspect ratio</source>
            <translation>Сохранять пропорции</translation>
        </message>
        <message>
            <source>Place image to the center</source>
            <translation>Поместить изображение в центр</translation>
        </message>
        <message>
            <source>Apply smoothing</source>
            <translation>Применить сглаживание</translation>
        </message>
        <message>
            <source>Include vector objects</source>
            <translation>Включить векторные объекты</translation>
        </message>
        <message>
            <source>Apply to all frames</source>
            <translation>Применить ко всем кадрам</translation>
        </message>
        <message>
            <source>Change only canvas size</source>
            <translation>Изменить только размер холста</translation>
        </message>
        <message>
            <source>Filter:</source>
            <translation>Фильтр:</translation>
        </message>
        <message>
            <source>Position</source>
            <translation>Положение</translation>
        </message>
        <message>
            <source>Left:</source>
            <translation>Слева:</translation>
        </message>
        <message>
            <source>Top:</source>
            <translation>Сверху:</translation>
        </message>
        <message>
            <source>When only the current frame is resized, the canvases of all other frames take the new canvas size while their pictures keep their size.</source>
            <translation>Если меняется размер только текущего кадра, холсты всех остальных кадров получают новый размер холста, а их изображения сохраняют свой размер.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::StartPanel</name>
        <message>
            <source>What do you want to do?</source>
            <translation>Что вы хотите сделать?</translation>
        </message>
        <message>
            <source>Open existing animation</source>
            <translation>Открыть существующую анимацию</translation>
        </message>
        <message>
            <source>Open animation project</source>
            <translation>Открыть проект анимации</translation>
        </message>
        <message>
            <source>Create new animation</source>
            <translation>Создать новую анимацию</translation>
        </message>
        <message>
            <source>Create animated banner</source>
            <translation>Создать анимированный баннер</translation>
        </message>
        <message>
            <source>Run the master to create animated banner</source>
            <translation>Запустить мастер создания анимированного баннера</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Справка</translation>
        </message>
        <message>
            <source>About</source>
            <translation>О программе</translation>
        </message>
        <message>
            <source>Recent documents</source>
            <translation>Недавние документы</translation>
        </message>
        <message>
            <source>Clear list</source>
            <translation>Очистить список</translation>
        </message>
        <message>
            <source>%1 (missing)</source>
            <translation>%1 (отсутствует)</translation>
        </message>
        <message>
            <source>The file no longer exists</source>
            <translation>Файл больше не существует</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TextPositionForm</name>
        <message>
            <source>Change text position</source>
            <translation>Изменить положение текста</translation>
        </message>
        <message>
            <source>Position (X):</source>
            <translation>Положение (X):</translation>
        </message>
        <message>
            <source>Position (Y):</source>
            <translation>Положение (Y):</translation>
        </message>
        <message>
            <source>Move text left</source>
            <translation>Сдвинуть текст влево</translation>
        </message>
        <message>
            <source>Move text right</source>
            <translation>Сдвинуть текст вправо</translation>
        </message>
        <message>
            <source>Move text up</source>
            <translation>Сдвинуть текст вверх</translation>
        </message>
        <message>
            <source>Move text down</source>
            <translation>Сдвинуть текст вниз</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
    </context>
    <context>
        <name>tessaly::ToolOptionPages</name>
        <message>
            <source>Line thickness</source>
            <translation>Толщина линии</translation>
        </message>
        <message>
            <source>Pen thickness</source>
            <translation>Толщина пера</translation>
        </message>
        <message>
            <source>Transparency</source>
            <translation>Прозрачность</translation>
        </message>
        <message>
            <source>Line style</source>
            <translation>Стиль линии</translation>
        </message>
        <message>
            <source>Pen style</source>
            <translation>Стиль пера</translation>
        </message>
        <message>
            <source>Fill style</source>
            <translation>Стиль заливки</translation>
        </message>
        <message>
            <source>Brush style</source>
            <translation>Стиль кисти</translation>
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
            <source>Position X</source>
            <translation>Позиция X</translation>
        </message>
        <message>
            <source>Position Y</source>
            <translation>Позиция Y</translation>
        </message>
        <message>
            <source>Begin:</source>
            <translation>Начало:</translation>
        </message>
        <message>
            <source>End:</source>
            <translation>Конец:</translation>
        </message>
        <message>
            <source>Spray radius</source>
            <translation>Радиус распыления</translation>
        </message>
        <message>
            <source>Fill radius</source>
            <translation>Радиус заливки</translation>
        </message>
        <message>
            <source>Eraser radius</source>
            <translation>Радиус ластика</translation>
        </message>
        <message>
            <source>Phase</source>
            <translation>Фаза</translation>
        </message>
        <message>
            <source>Character rotation</source>
            <translation>Поворот символов</translation>
        </message>
        <message>
            <source>Text style</source>
            <translation>Стиль текста</translation>
        </message>
        <message>
            <source>Text</source>
            <translation>Текст</translation>
        </message>
        <message>
            <source>Solid</source>
            <translation>Сплошной</translation>
        </message>
        <message>
            <source>Dash</source>
            <translation>Штриховой</translation>
        </message>
        <message>
            <source>Dash dot</source>
            <translation>Штрихпунктирный</translation>
        </message>
        <message>
            <source>Dot</source>
            <translation>Точечный</translation>
        </message>
        <message>
            <source>Dash dot dot</source>
            <translation>Штрих и две точки</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Прозрачный</translation>
        </message>
        <message>
            <source>Cross</source>
            <translation>Клетка</translation>
        </message>
        <message>
            <source>Diagonal cross</source>
            <translation>Косая клетка</translation>
        </message>
        <message>
            <source>Forward diagonal</source>
            <translation>Диагональ вправо</translation>
        </message>
        <message>
            <source>Backward diagonal</source>
            <translation>Диагональ влево</translation>
        </message>
        <message>
            <source>Horizontal</source>
            <translation>Горизонтальный</translation>
        </message>
        <message>
            <source>Vertical</source>
            <translation>Вертикальный</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Нет</translation>
        </message>
        <message>
            <source>External</source>
            <translation>Наружу</translation>
        </message>
        <message>
            <source>Internal</source>
            <translation>Внутрь</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Обычный</translation>
        </message>
        <message>
            <source>Circular</source>
            <translation>По кругу</translation>
        </message>
        <message>
            <source>Angular</source>
            <translation>Угловой</translation>
        </message>
        <message>
            <source>Arc</source>
            <translation>Дугой</translation>
        </message>
        <message>
            <source>Rectangle</source>
            <translation>Прямоуг.</translation>
        </message>
        <message>
            <source>Ellipse</source>
            <translation>Эллипс</translation>
        </message>
        <message>
            <source>Polygon</source>
            <translation>Многоуг.</translation>
        </message>
        <message>
            <source>Lasso</source>
            <translation>Лассо</translation>
        </message>
        <message>
            <source>Magic wand</source>
            <translation>Волш. палочка</translation>
        </message>
        <message>
            <source>Square</source>
            <translation>Квадрат</translation>
        </message>
        <message>
            <source>Circle</source>
            <translation>Круг</translation>
        </message>
        <message>
            <source>Scatter</source>
            <translation>Россыпь</translation>
        </message>
        <message>
            <source>Deselect</source>
            <translation>Снять выделение</translation>
        </message>
        <message>
            <source>Invert selection</source>
            <translation>Обратить выделение</translation>
        </message>
        <message>
            <source>Keep aspect ratio</source>
            <translation>Сохранять пропорции</translation>
        </message>
        <message>
            <source>Clear line type</source>
            <translation>Без контура</translation>
        </message>
        <message>
            <source>Shadow effect</source>
            <translation>Тень</translation>
        </message>
        <message>
            <source>Progressive spraying</source>
            <translation>Нарастающее распыление</translation>
        </message>
        <message>
            <source>Front position</source>
            <translation>На переднем плане</translation>
        </message>
        <message>
            <source>Stretch</source>
            <translation>Растянуть</translation>
        </message>
        <message>
            <source>Several objects can be selected at once (Shift + click). Changing the options of a drawing tool then gives all of them the same values.</source>
            <translation>Можно выделить сразу несколько объектов (Shift + щелчок). Тогда изменение параметров инструмента рисования задаёт всем им одинаковые значения.</translation>
        </message>
        <message>
            <source>Select the area of the picture that the graphic effects are to change.</source>
            <translation>Выделите область изображения, которую должны изменить графические эффекты.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TransColorPage</name>
        <message>
            <source>Transparent color:</source>
            <translation>Прозрачный цвет:</translation>
        </message>
        <message>
            <source>Zoom:</source>
            <translation>Масштаб:</translation>
        </message>
        <message>
            <source>Click the picture above to pick the color under the mouse</source>
            <translation>Щёлкните изображение вверху, чтобы взять цвет под указателем</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TransitionEffects</name>
        <message>
            <source>Cross Fade</source>
            <translation>Перекрёстное растворение</translation>
        </message>
        <message>
            <source>Wipe Left to Right</source>
            <translation>Шторка слева направо</translation>
        </message>
        <message>
            <source>Wipe Left to Right 2</source>
            <translation>Шторка слева направо 2</translation>
        </message>
        <message>
            <source>Wipe Right to Left</source>
            <translation>Шторка справа налево</translation>
        </message>
        <message>
            <source>Wipe Right to Left 2</source>
            <translation>Шторка справа налево 2</translation>
        </message>
        <message>
            <source>Wipe Top to Bottom</source>
            <translation>Шторка сверху вниз</translation>
        </message>
        <message>
            <source>Wipe Top to Bottom 2</source>
            <translation>Шторка сверху вниз 2</translation>
        </message>
        <message>
            <source>Wipe Bottom to Top</source>
            <translation>Шторка снизу вверх</translation>
        </message>
        <message>
            <source>Wipe Bottom to Top 2</source>
            <translation>Шторка снизу вверх 2</translation>
        </message>
        <message>
            <source>Push Top to Bottom</source>
            <translation>Выталкивание сверху вниз</translation>
        </message>
        <message>
            <source>Slide Out Top to Bottom</source>
            <translation>Уход сверху вниз</translation>
        </message>
        <message>
            <source>Push Bottom to Top</source>
            <translation>Выталкивание снизу вверх</translation>
        </message>
        <message>
            <source>Slide Out Bottom to Top</source>
            <translation>Уход снизу вверх</translation>
        </message>
        <message>
            <source>Random Points</source>
            <translation>Случайные точки</translation>
        </message>
        <message>
            <source>Random Boxes</source>
            <translation>Случайные квадраты</translation>
        </message>
        <message>
            <source>Wipe Out from Center</source>
            <translation>Шторка от центра</translation>
        </message>
        <message>
            <source>Wipe In to Center</source>
            <translation>Шторка к центру</translation>
        </message>
        <message>
            <source>Expand from Top</source>
            <translation>Растяжение сверху</translation>
        </message>
        <message>
            <source>Expand from Bottom</source>
            <translation>Растяжение снизу</translation>
        </message>
        <message>
            <source>Expand in from Top</source>
            <translation>Растяжение внутрь сверху</translation>
        </message>
        <message>
            <source>Expand in from Bottom</source>
            <translation>Растяжение внутрь снизу</translation>
        </message>
        <message>
            <source>Expand in to Horizon</source>
            <translation>Растяжение к горизонтали</translation>
        </message>
        <message>
            <source>Expand in from Top and Bottom</source>
            <translation>Растяжение внутрь сверху и снизу</translation>
        </message>
        <message>
            <source>Expand out from Horizon</source>
            <translation>Растяжение от горизонтали</translation>
        </message>
        <message>
            <source>Wipe from Top Left</source>
            <translation>Шторка слева сверху</translation>
        </message>
        <message>
            <source>Wipe from Top Right</source>
            <translation>Шторка справа сверху</translation>
        </message>
        <message>
            <source>Wipe from Bottom Left</source>
            <translation>Шторка слева снизу</translation>
        </message>
        <message>
            <source>Wipe from Bottom Right</source>
            <translation>Шторка справа снизу</translation>
        </message>
        <message>
            <source>Wipe in from Top and Bottom</source>
            <translation>Шторка внутрь сверху и снизу</translation>
        </message>
        <message>
            <source>Wipe from Horizon</source>
            <translation>Шторка от горизонтали</translation>
        </message>
        <message>
            <source>Wipe in from Sides</source>
            <translation>Шторка внутрь с боков</translation>
        </message>
        <message>
            <source>Wipe out from Vertical Center</source>
            <translation>Шторка от вертикальной оси</translation>
        </message>
        <message>
            <source>Build up from Left</source>
            <translation>Нарастание слева</translation>
        </message>
        <message>
            <source>Build up from Right</source>
            <translation>Нарастание справа</translation>
        </message>
        <message>
            <source>Build up from Top</source>
            <translation>Нарастание сверху</translation>
        </message>
        <message>
            <source>Build up from Bottom</source>
            <translation>Нарастание снизу</translation>
        </message>
        <message>
            <source>Unroll from Left</source>
            <translation>Развёртывание слева</translation>
        </message>
        <message>
            <source>Unroll from Right</source>
            <translation>Развёртывание справа</translation>
        </message>
        <message>
            <source>Unroll from Top</source>
            <translation>Развёртывание сверху</translation>
        </message>
        <message>
            <source>Unroll from Bottom</source>
            <translation>Развёртывание снизу</translation>
        </message>
        <message>
            <source>Slide in from Top</source>
            <translation>Въезд сверху</translation>
        </message>
        <message>
            <source>Slide in from Bottom</source>
            <translation>Въезд снизу</translation>
        </message>
        <message>
            <source>Shrink to Center</source>
            <translation>Сжатие к центру</translation>
        </message>
        <message>
            <source>Quarters Wipe in to Center</source>
            <translation>Шторка четвертями к центру</translation>
        </message>
        <message>
            <source>Curved Wipe from Left</source>
            <translation>Изогнутая шторка слева</translation>
        </message>
        <message>
            <source>Curved Wipe from Right</source>
            <translation>Изогнутая шторка справа</translation>
        </message>
        <message>
            <source>Curved Wipe from Top</source>
            <translation>Изогнутая шторка сверху</translation>
        </message>
        <message>
            <source>Curved Wipe from Bottom</source>
            <translation>Изогнутая шторка снизу</translation>
        </message>
        <message>
            <source>Curved Wipe from Top Left</source>
            <translation>Изогнутая шторка слева сверху</translation>
        </message>
        <message>
            <source>Curved Wipe from Top Right</source>
            <translation>Изогнутая шторка справа сверху</translation>
        </message>
        <message>
            <source>Curved Wipe from Bottom Left</source>
            <translation>Изогнутая шторка слева снизу</translation>
        </message>
        <message>
            <source>Curved Wipe from Bottom Right</source>
            <translation>Изогнутая шторка справа снизу</translation>
        </message>
        <message>
            <source>Bars in from Left</source>
            <translation>Полосы слева</translation>
        </message>
        <message>
            <source>Bars in from Right</source>
            <translation>Полосы справа</translation>
        </message>
        <message>
            <source>Bars from Top</source>
            <translation>Полосы сверху</translation>
        </message>
        <message>
            <source>Bars from Bottom</source>
            <translation>Полосы снизу</translation>
        </message>
        <message>
            <source>Bars Left then Right</source>
            <translation>Полосы слева, затем справа</translation>
        </message>
        <message>
            <source>Bars Right then Left</source>
            <translation>Полосы справа, затем слева</translation>
        </message>
        <message>
            <source>Bars Top then Bottom</source>
            <translation>Полосы сверху, затем снизу</translation>
        </message>
        <message>
            <source>Bars Bottom then Top</source>
            <translation>Полосы снизу, затем сверху</translation>
        </message>
        <message>
            <source>Bars from both Sides</source>
            <translation>Полосы с обеих сторон</translation>
        </message>
        <message>
            <source>Bars from Top and Bottom</source>
            <translation>Полосы сверху и снизу</translation>
        </message>
        <message>
            <source>Shredded from Left</source>
            <translation>Лоскуты слева</translation>
        </message>
        <message>
            <source>Shredded from Right</source>
            <translation>Лоскуты справа</translation>
        </message>
        <message>
            <source>Shredded from Top</source>
            <translation>Лоскуты сверху</translation>
        </message>
        <message>
            <source>Shredded from Bottom</source>
            <translation>Лоскуты снизу</translation>
        </message>
        <message>
            <source>Shredded from Top and Left</source>
            <translation>Лоскуты сверху и слева</translation>
        </message>
        <message>
            <source>Shredded from Top and Right</source>
            <translation>Лоскуты сверху и справа</translation>
        </message>
        <message>
            <source>Shredded from Bottom and Left</source>
            <translation>Лоскуты снизу и слева</translation>
        </message>
        <message>
            <source>Shredded from Bottom and Right</source>
            <translation>Лоскуты снизу и справа</translation>
        </message>
        <message>
            <source>Shredded from Horizon and Left</source>
            <translation>Лоскуты от горизонтали и слева</translation>
        </message>
        <message>
            <source>Shredded from Horizon and Right</source>
            <translation>Лоскуты от горизонтали и справа</translation>
        </message>
        <message>
            <source>Shredded from Top and Vertical Center</source>
            <translation>Лоскуты сверху и от вертикальной оси</translation>
        </message>
        <message>
            <source>Shredded from Bottom and Vertical Center</source>
            <translation>Лоскуты снизу и от вертикальной оси</translation>
        </message>
        <message>
            <source>Shredded from Center</source>
            <translation>Лоскуты от центра</translation>
        </message>
        <message>
            <source>Shredded to Center</source>
            <translation>Лоскуты к центру</translation>
        </message>
        <message>
            <source>Shredded in to Horizon</source>
            <translation>Лоскуты к горизонтали</translation>
        </message>
        <message>
            <source>Shredded in to Vertical Center</source>
            <translation>Лоскуты к вертикальной оси</translation>
        </message>
        <message>
            <source>Shredded out from Horizon</source>
            <translation>Лоскуты от горизонтали</translation>
        </message>
        <message>
            <source>Shredded out from Vertical Center</source>
            <translation>Лоскуты от вертикальной оси</translation>
        </message>
        <message>
            <source>Expanding Rectangles</source>
            <translation>Растущие прямоугольники</translation>
        </message>
        <message>
            <source>Expanding Triangles</source>
            <translation>Растущие треугольники</translation>
        </message>
        <message>
            <source>Expanding Circles</source>
            <translation>Растущие круги</translation>
        </message>
        <message>
            <source>Expanding Diamonds</source>
            <translation>Растущие ромбы</translation>
        </message>
        <message>
            <source>Circular Wipe from Center</source>
            <translation>Круговая шторка от центра</translation>
        </message>
        <message>
            <source>Circular Wipe to Center</source>
            <translation>Круговая шторка к центру</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Top Left</source>
            <translation>Крест-шторка слева сверху</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Top Right</source>
            <translation>Крест-шторка справа сверху</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Bottom Left</source>
            <translation>Крест-шторка слева снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Bottom Right</source>
            <translation>Крест-шторка справа снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe Bounce from Top Left</source>
            <translation>Крест-шторка с отскоком слева сверху</translation>
        </message>
        <message>
            <source>Crisscross Wipe Bounce from Top Right</source>
            <translation>Крест-шторка с отскоком справа сверху</translation>
        </message>
        <message>
            <source>Crisscross Wipe Bounce from Bottom Left</source>
            <translation>Крест-шторка с отскоком слева снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe Bounce from Bottom Right</source>
            <translation>Крест-шторка с отскоком справа снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Left Right and Top</source>
            <translation>Крест-шторка слева, справа и сверху</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Left Right and Bottom</source>
            <translation>Крест-шторка слева, справа и снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Left Top and Bottom</source>
            <translation>Крест-шторка слева, сверху и снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Top Left Right and Bottom</source>
            <translation>Крест-шторка сверху, слева, справа и снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Right Top and Bottom</source>
            <translation>Крест-шторка справа, сверху и снизу</translation>
        </message>
        <message>
            <source>Crisscross Wipe from Bottom Left Top Right</source>
            <translation>Крест-шторка слева снизу и справа сверху</translation>
        </message>
        <message>
            <source>Wipe diagonal from Top Left</source>
            <translation>Диагональная шторка слева сверху</translation>
        </message>
        <message>
            <source>Wipe diagonal from Top Right</source>
            <translation>Диагональная шторка справа сверху</translation>
        </message>
        <message>
            <source>Wipe diagonal from Bottom Left</source>
            <translation>Диагональная шторка слева снизу</translation>
        </message>
        <message>
            <source>Wipe diagonal from Bottom Right</source>
            <translation>Диагональная шторка справа снизу</translation>
        </message>
        <message>
            <source>Diagonal Sweep Clockwise</source>
            <translation>Диагональная развёртка по часовой</translation>
        </message>
        <message>
            <source>Diagonal Sweep Counter-Clockwise</source>
            <translation>Диагональная развёртка против часовой</translation>
        </message>
        <message>
            <source>Speckled Wipe from Left</source>
            <translation>Крапчатая шторка слева</translation>
        </message>
        <message>
            <source>Speckled Wipe from Right</source>
            <translation>Крапчатая шторка справа</translation>
        </message>
        <message>
            <source>Speckled Wipe from Top</source>
            <translation>Крапчатая шторка сверху</translation>
        </message>
        <message>
            <source>Speckled Wipe from Bottom</source>
            <translation>Крапчатая шторка снизу</translation>
        </message>
        <message>
            <source>Push up and Slide out</source>
            <translation>Выталкивание вверх и уход</translation>
        </message>
        <message>
            <source>Push down and Slide out</source>
            <translation>Выталкивание вниз и уход</translation>
        </message>
        <message>
            <source>Horizontal Blinds</source>
            <translation>Горизонтальные жалюзи</translation>
        </message>
        <message>
            <source>Vertical Blinds</source>
            <translation>Вертикальные жалюзи</translation>
        </message>
        <message>
            <source>Uneven Blinds from Left</source>
            <translation>Неровные жалюзи слева</translation>
        </message>
        <message>
            <source>Uneven Blinds from Right</source>
            <translation>Неровные жалюзи справа</translation>
        </message>
        <message>
            <source>Uneven Blinds from Top</source>
            <translation>Неровные жалюзи сверху</translation>
        </message>
        <message>
            <source>Uneven Blinds from Bottom</source>
            <translation>Неровные жалюзи снизу</translation>
        </message>
        <message>
            <source>Arrow Wipe from Left</source>
            <translation>Шторка-стрелка слева</translation>
        </message>
        <message>
            <source>Arrow Wipe from Right</source>
            <translation>Шторка-стрелка справа</translation>
        </message>
        <message>
            <source>Arrow Wipe from Top</source>
            <translation>Шторка-стрелка сверху</translation>
        </message>
        <message>
            <source>Arrow Wipe from Bottom</source>
            <translation>Шторка-стрелка снизу</translation>
        </message>
        <message>
            <source>Horizontal Bow Tie Wipe</source>
            <translation>Горизонтальная шторка-бабочка</translation>
        </message>
        <message>
            <source>Vertical Bow Tie Wipe</source>
            <translation>Вертикальная шторка-бабочка</translation>
        </message>
        <message>
            <source>Diagonal Cross from Center</source>
            <translation>Диагональный крест от центра</translation>
        </message>
        <message>
            <source>Diagonal Cross to Center</source>
            <translation>Диагональный крест к центру</translation>
        </message>
        <message>
            <source>Zigzag Wipe from Horizon</source>
            <translation>Зигзаг-шторка от горизонтали</translation>
        </message>
        <message>
            <source>Zigzag Wipe from Vertical Center</source>
            <translation>Зигзаг-шторка от вертикальной оси</translation>
        </message>
        <message>
            <source>Diamond Wipe from Center</source>
            <translation>Ромбовидная шторка от центра</translation>
        </message>
        <message>
            <source>Diamond Wipe to Center</source>
            <translation>Ромбовидная шторка к центру</translation>
        </message>
        <message>
            <source>Diamond Wipe In and Out</source>
            <translation>Ромбовидная шторка внутрь и наружу</translation>
        </message>
        <message>
            <source>Rotational Triangular Wipe</source>
            <translation>Вращающаяся треугольная шторка</translation>
        </message>
        <message>
            <source>Page Flip</source>
            <translation>Перелистывание страницы</translation>
        </message>
        <message>
            <source>Random 6 Pointed Stars</source>
            <translation>Случайные шестиконечные звёзды</translation>
        </message>
        <message>
            <source>Random Explosions</source>
            <translation>Случайные взрывы</translation>
        </message>
        <message>
            <source>Expanding Hearts</source>
            <translation>Растущие сердца</translation>
        </message>
        <message>
            <source>Expanding 5 Pointed Stars</source>
            <translation>Растущие пятиконечные звёзды</translation>
        </message>
        <message>
            <source>Expanding 6 Pointed Stars</source>
            <translation>Растущие шестиконечные звёзды</translation>
        </message>
        <message>
            <source>Expanding Explosions</source>
            <translation>Растущие взрывы</translation>
        </message>
        <message>
            <source>Expanding Lightning Bolts</source>
            <translation>Растущие молнии</translation>
        </message>
        <message>
            <source>Explosion Wipe from Center</source>
            <translation>Шторка-взрыв от центра</translation>
        </message>
        <message>
            <source>Explosion Wipe to Center</source>
            <translation>Шторка-взрыв к центру</translation>
        </message>
        <message>
            <source>Soft Wipe from Left</source>
            <translation>Мягкая шторка слева</translation>
        </message>
        <message>
            <source>Soft Wipe from Right</source>
            <translation>Мягкая шторка справа</translation>
        </message>
        <message>
            <source>Soft Wipe from Top</source>
            <translation>Мягкая шторка сверху</translation>
        </message>
        <message>
            <source>Soft Wipe from Bottom</source>
            <translation>Мягкая шторка снизу</translation>
        </message>
        <message>
            <source>Multiple Twist In</source>
            <translation>Множественное закручивание внутрь</translation>
        </message>
        <message>
            <source>Multiple Twist Out</source>
            <translation>Множественное закручивание наружу</translation>
        </message>
        <message>
            <source>Random Puzzle Pieces</source>
            <translation>Случайные кусочки пазла</translation>
        </message>
        <message>
            <source>Pacman Devours from Left</source>
            <translation>Пакман съедает слева</translation>
        </message>
        <message>
            <source>Random Letters of Word</source>
            <translation>Случайные буквы слова</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TransitionForm</name>
        <message>
            <source>Missing the next frame from initial one!</source>
            <translation>Нет кадра, следующего за начальным!</translation>
        </message>
        <message>
            <source>Load other image</source>
            <translation>Загрузить другое изображение</translation>
        </message>
        <message>
            <source>Pictures (*)</source>
            <translation>Изображения (*)</translation>
        </message>
        <message>
            <source>The size of the image does not match the size of the animation!</source>
            <translation>Размер изображения не совпадает с размером анимации!</translation>
        </message>
        <message>
            <source>Therefore, the size of the image will be automatically resized to</source>
            <translation>Поэтому размер изображения будет автоматически изменён до</translation>
        </message>
        <message>
            <source>the size of the animation!</source>
            <translation>размера анимации!</translation>
        </message>
        <message>
            <source>The transition frames do not fit in the memory left for the animation.</source>
            <translation>Кадры перехода не помещаются в память, оставшуюся для анимации.</translation>
        </message>
        <message>
            <source>First click Create animation!</source>
            <translation>Сначала нажмите «Создать анимацию»!</translation>
        </message>
        <message>
            <source>The animation is busy; try again when the current operation has finished.</source>
            <translation>Анимация занята; попробуйте снова, когда текущая операция закончится.</translation>
        </message>
        <message>
            <source>Animation transition insertion</source>
            <translation>Вставка анимационного перехода</translation>
        </message>
        <message>
            <source>Animation start:</source>
            <translation>Начало анимации:</translation>
        </message>
        <message>
            <source>Animation end:</source>
            <translation>Конец анимации:</translation>
        </message>
        <message>
            <source>Smoothness / Delay:</source>
            <translation>Плавность / Задержка:</translation>
        </message>
        <message>
            <source>Delay:</source>
            <translation>Задержка:</translation>
        </message>
        <message>
            <source> 1/100 sec</source>
            <translation> 1/100 сек</translation>
        </message>
        <message>
            <source>Use only one frame for the animation</source>
            <translation>Использовать для анимации только один кадр</translation>
        </message>
        <message>
            <source>Use multiple images for the animation</source>
            <translation>Использовать для анимации несколько изображений</translation>
        </message>
        <message>
            <source>use the adjacent frame</source>
            <translation>использовать соседний кадр</translation>
        </message>
        <message>
            <source>use the other frame from the animation</source>
            <translation>использовать другой кадр анимации</translation>
        </message>
        <message>
            <source>Create animation</source>
            <translation>Создать анимацию</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Воспроизвести</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Стоп</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
    </context>
    <context>
        <name>tessaly::TransitionFrames</name>
        <message>
            <source>First click Create animation!</source>
            <translation>Сначала нажмите «Создать анимацию»!</translation>
        </message>
        <message>
            <source>The transition frames do not fit in the memory left for the animation.</source>
            <translation>Кадры перехода не помещаются в память, оставшуюся для анимации.</translation>
        </message>
        <message>
            <source>There is no transition effect with that number.</source>
            <translation>Нет эффекта перехода с таким номером.</translation>
        </message>
        <message>
            <source>There is no frame to start the transition from.</source>
            <translation>Нет кадра, с которого начать переход.</translation>
        </message>
        <message>
            <source>Missing the next frame from initial one!</source>
            <translation>Нет кадра, следующего за начальным!</translation>
        </message>
        <message>
            <source>There is no frame with that number.</source>
            <translation>Нет кадра с таким номером.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::UndoJournal</name>
        <message>
            <source>The change was not made, because it could not be made undoable: %1</source>
            <translation>Изменение не выполнено, потому что его нельзя было бы отменить: %1</translation>
        </message>
        <message>
            <source>The step cannot be replayed on the animation as it is now.</source>
            <translation>Этот шаг нельзя применить к анимации в её нынешнем виде.</translation>
        </message>
        <message>
            <source>The saved frames of the step cannot be read: %1</source>
            <translation>Не удаётся прочитать сохранённые кадры шага: %1</translation>
        </message>
        <message>
            <source>The step cannot be replayed: %1</source>
            <translation>Шаг нельзя применить: %1</translation>
        </message>
    </context>
    <context>
        <name>tessaly::VideoExport</name>
        <message>
            <source>The animation has no frames.</source>
            <translation>В анимации нет кадров.</translation>
        </message>
        <message>
            <source>The AVI video can be at most %1 x %1 pixels; this animation needs %2 x %3.</source>
            <translation>Видео AVI может быть не больше %1 x %1 пикселей; этой анимации нужно %2 x %3.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::VideoImport</name>
        <message>
            <source>The file holds no video stream.</source>
            <translation>В файле нет видеопотока.</translation>
        </message>
        <message>
            <source>File open error:</source>
            <translation>Ошибка открытия файла:</translation>
        </message>
        <message>
            <source>The video has no picture size.</source>
            <translation>У видео не указан размер кадра.</translation>
        </message>
        <message>
            <source>The video's pictures are too large (more than %1 pixels on a side).</source>
            <translation>Кадры видео слишком большие (более %1 пикселей по стороне).</translation>
        </message>
        <message>
            <source>The video has no frame rate.</source>
            <translation>У видео не указана частота кадров.</translation>
        </message>
        <message>
            <source>The video has no duration.</source>
            <translation>У видео не указана длительность.</translation>
        </message>
        <message>
            <source>The selected interval is too large.</source>
            <translation>Выбранный интервал слишком велик.</translation>
        </message>
        <message>
            <source>frames will be added.</source>
            <translation>кадров будет добавлено.</translation>
        </message>
        <message>
            <source>End frame should be higher then start one!</source>
            <translation>Конечный кадр должен быть больше начального!</translation>
        </message>
        <message>
            <source>The size of the animation must be at least 1 x 1.</source>
            <translation>Размер анимации должен быть не меньше 1 x 1.</translation>
        </message>
        <message>
            <source>The animation cannot be larger than the video (%1 x %2).</source>
            <translation>Анимация не может быть больше видео (%1 x %2).</translation>
        </message>
        <message>
            <source>Cannot do convert, error:</source>
            <translation>Не удалось выполнить преобразование, ошибка:</translation>
        </message>
        <message>
            <source>The video has no frames in the selected interval.</source>
            <translation>В выбранном интервале видео нет кадров.</translation>
        </message>
        <message>
            <source>Video files (*.avi *.mpg *.mpeg *.wmv *.asf *.mov *.mp4 *.mkv *.webm *.ts)</source>
            <translation>Видеофайлы (*.avi *.mpg *.mpeg *.wmv *.asf *.mov *.mp4 *.mkv *.webm *.ts)</translation>
        </message>
    </context>
    <context>
        <name>tessaly::VideoPage</name>
        <message>
            <source>Add audio</source>
            <translation>Добавить аудио</translation>
        </message>
        <message>
            <source>Audio file:</source>
            <translation>Аудиофайл:</translation>
        </message>
        <message>
            <source>Audio file</source>
            <translation>Аудиофайл</translation>
        </message>
        <message>
            <source>Audio files (*.mp3 *.wav *.ogg *.flac *.m4a *.aac *.wma *.mp2);;All files (*)</source>
            <translation>Аудиофайлы (*.mp3 *.wav *.ogg *.flac *.m4a *.aac *.wma *.mp2);;Все файлы (*)</translation>
        </message>
    </context>
    <context>
        <name>tessaly::cli</name>
        <message>
            <source>The file %1 does not exist.</source>
            <translation>Файл %1 не существует.</translation>
        </message>
        <message>
            <source>A project (%1) can only be saved on its own.</source>
            <translation>Проект (%1) можно сохранить только отдельно.</translation>
        </message>
    </context>
    <context>
        <name>tessaly::RecoveryCopy</name>
        <message>
            <source>Tessaly was not closed properly. Restore the animation you were editing (%1 frames, changed at %2)?</source>
            <translation>Tessaly был закрыт некорректно. Восстановить анимацию, которую вы редактировали (кадров: %1, изменена в %2)?</translation>
        </message>
    </context>
    <context>
        <name>tessaly::UserDialogs</name>
        <message>
            <source>Restore</source>
            <translation>Восстановить</translation>
        </message>
        <message>
            <source>Discard</source>
            <translation>Отказаться</translation>
        </message>
    </context>
</TS>
