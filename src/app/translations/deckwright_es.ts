<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>No se pudo abrir la carpeta %1: ningún gestor de archivos respondió.</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>El archivo no es una presentación (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>El archivo está dañado (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>La presentación está protegida con contraseña (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>La presentación se guardó con PowerPoint 95 o una versión anterior (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>El archivo es demasiado grande o complejo para leerlo (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>La presentación no tiene diapositivas (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>La diapositiva pedida no existe (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>La presentación no está abierta (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>El archivo cambió mientras se leía o se copiaba (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>La carpeta de destino no acepta este nombre (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>La ruta de la copia es demasiado larga (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>El sistema rechazó una lectura o una escritura (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>El disco está lleno (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>Demasiados archivos abiertos (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>No hay memoria suficiente (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>Cancelado (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>Error inesperado (%1)</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>Renombrar con las x primeras palabras</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>Renombrar con las x primeras palabras del encabezado</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>Renombrar con las x primeras palabras del pie de página</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>Renombrar con las x primeras palabras de la diapositiva 2</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>Renombrar con las x primeras palabras de la última diapositiva</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>Renombrar con las x primeras palabras de la diapositiva y</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>Renombrar con las x primeras palabras del título</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>Detenido tras %1 de %2 archivos.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>Las presentaciones que se van a renombrar, copiadas en este orden. Suelte aquí archivos o carpetas; haga doble clic o pulse Supr para quitar los seleccionados; arrastre una entrada para moverla; haga clic en el encabezado de una columna para ordenar.
La columna «Nombre nuevo» muestra lo que la última ejecución hizo con cada archivo: su nombre nuevo, «(ya existe)», «(sin texto)» o por qué falló; su información sobre herramientas dice de dónde salieron las palabras.</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>PowerPoint no está instalado en este equipo. Debe estar instalado para usar este programa sin errores.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>Presentaciones en cola</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>&amp;Previsualizar los nombres antes de copiar</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>Mostrar los errores solo en la &amp;lista</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>Leer el texto &amp;dentro de grupos, tablas y diagramas</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>&amp;Si no hay texto, buscar más allá</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>Solo letras básicas (sin acentos)</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>Conservar todas las letras</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>Transcribir a letras latinas simples</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>Letras en los nombres, para un título «Présentation générale» o «Привет мир»:
Solo letras básicas: «Prsentation gnrale», «?????? ???»
Conservar todas las letras: «Présentation générale», «Привет мир»
Transcribir a letras latinas simples: «Presentation generale», «Privet mir»</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progreso</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>Añadir &amp;archivos de PowerPoint</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>Añadir todos los archivos de una &amp;carpeta</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>Iniciar el &amp;renombrado</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vaciar la lista</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Cargar archivos de &amp;ejemplo</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>&amp;Guardar los resultados en esta carpeta</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>Pausa en&amp;tre cada archivo</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>seg&amp;undos</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>Elegir archivos de presentación para añadirlos a la lista</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>Añadir todos los archivos de una extensión de una carpeta y sus subcarpetas</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Quitar todos los archivos de la lista</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>Añadir las presentaciones de ejemplo que vienen con el programa</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>De dónde sale el nombre de cada copia</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>Leer todos los archivos y mostrar primero los nombres; después, preguntar antes de copiar nada</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>Leer también el texto dentro de grupos, tablas, diagramas y títulos de gráficos</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>Si el lugar elegido no tiene texto, tomar el título, otro texto de la diapositiva, las descripciones de las imágenes, el texto del patrón, títulos posteriores o el título del documento</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>No mostrar cuadros de error durante una ejecución: cada fallo aparece en la columna «Nombre nuevo», en su información sobre herramientas y en el informe</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>La carpeta donde se escriben las copias renombradas</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Elegir la carpeta de destino</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>Segundos de espera entre dos archivos, hasta un día; vacío o 0: sin pausa</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>Copiar cada archivo de la lista en la carpeta de destino con su nombre nuevo; durante una ejecución, detenerse tras el archivo en curso</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>El archivo en curso y el avance de la ejecución</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>Modo de renombrado</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>Letras en los nombres</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Elegir la carpeta de destino</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>Pausa entre cada archivo, en segundos</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>Estado de la cola</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>&amp;Guardar informe...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>&amp;Copiar informe</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>&amp;Quitar la selección</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>Quitar los &amp;terminados</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Abrir la carpeta del archivo</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>&amp;Mostrar la copia</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>Detener el &amp;renombrado</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Archivo %1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>%n archivo en cola</numerusform>
            <numerusform>%n archivos en cola</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>%n archivo en cola</numerusform>
            <numerusform>%n archivos en cola</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Añadir archivos: mantenga pulsada Ctrl para seleccionar varios</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>Presentaciones (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Informe de Deckwright %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Guardar informe</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>No se pudo escribir el informe en %1.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>¿Quiere que el programa abra la carpeta donde se guardan estos archivos de ejemplo (para verlos antes de trabajar con ellos)?</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Escriba la extensión de los archivos que se cargarán:<byte value="xd"/><byte value="xd"/>(* para todos los archivos, txt para todos los archivos txt, doc para todos los archivos doc, etc.)</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>&amp;Mantener la estructura de carpetas en la carpeta de destino</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>Patrón de &amp;nombre</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Des&amp;hacer la última ejecución...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>El nombre alrededor de las palabras: {text} las palabras, {name} el nombre del archivo, {folder} su carpeta, {modified} su fecha de modificación, {created} y {author} la fecha de creación y el autor que guarda la presentación, {slides} su número de diapositivas, {n} su número en la lista; p. ej., &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>Los archivos de una carpeta añadida entera van a las mismas subcarpetas de la carpeta de destino</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>Eliminar las copias que hizo la última ejecución, si nadie las ha cambiado desde entonces</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>%1 previstos, %2 ya existentes, %3 sin texto, %4 fallidos, %5 omitidos</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>No hay ninguna ejecución que deshacer: ninguna ejecución ha hecho copias todavía.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
No se eliminó nada.</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>Nada que deshacer: ninguna copia de la última ejecución en %1 sigue como la dejó (%2).</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>¿Deshacer la ejecución del %1 en %2?<byte value="xd"/>
Se eliminará %n copia que hizo y que nadie ha cambiado desde entonces; los archivos que ya existían y las copias cambiadas desde entonces se conservan.</numerusform>
            <numerusform>¿Deshacer la ejecución del %1 en %2?<byte value="xd"/>
Se eliminarán las %n copias que hizo y que nadie ha cambiado desde entonces; los archivos que ya existían y las copias cambiadas desde entonces se conservan.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>(ya existe)</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(sin texto)</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Falló: %1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>(omitido)</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 paso %2: %3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>Texto tomado de: %1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>Archivo(s) de PowerPoint</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nombre nuevo</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>Previsto: no se escribe nada hasta que se hagan las copias</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>Nombre escrito por usted</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>Numerado: %1 tiene el nombre que habría tenido este archivo</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>%1 renombrados, %2 ya existentes, %3 sin texto, %4 fallidos</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>Puede que PowerPoint esté abierto. Se recomienda cerrar PowerPoint primero.<byte value="xd"/>Si es necesario: Ctrl+Alt+Supr &gt; Administrador de tareas &gt; POWERPNT.EXE.<byte value="xd"/>
<byte value="xd"/>
¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>Debe ser un número.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se ha añadido ningún archivo.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>La carpeta no existe. Seleccione otra carpeta.</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>La pausa de «Pausa entre cada archivo» debe ser un número de segundos de 0 a %1; «%2» no lo es. Deje la casilla vacía para no hacer pausa.</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>Escriba X</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>Valor de X</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>Escriba Y</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>Valor de Y</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>Archivo %1 de %2: %3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminado.</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>¿Copiar %1 archivos en %2 con los nombres mostrados?</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>%n fallido: vea la lista</numerusform>
            <numerusform>%n fallidos: vea la lista</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progreso</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>&amp;No volver a mostrar cuadros de error</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>Elija «Transcribir a letras latinas simples» en la lista de letras de las Opciones para obtener nombres que la carpeta de destino acepte.</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>No se puede usar el patrón de nombre: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
Las copias continúan, pero esta ejecución no se podrá deshacer.</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>Las opciones cambiaron durante la previsualización: pulse «Iniciar el renombrado» para hacer una nueva.</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>Nada que copiar.</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>Nada que copiar: %1.</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>%n ya existe</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>%n ya existen</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>%n no tiene texto</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>%n no tienen texto</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n fallido(s)</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>%n se omite</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>%n se omiten</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>%n recibe un número para distinguir los nombres</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>%n reciben un número para distinguir los nombres</translation>
    </message>
</context>
</TS>
