<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden: Kein Dateimanager hat geantwortet.</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>Die Datei ist keine Präsentation (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>Die Datei ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>Die Präsentation ist kennwortgeschützt (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>Die Präsentation wurde mit PowerPoint 95 oder älter gespeichert (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>Die Datei ist zu groß oder zu verschachtelt zum Lesen (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>Die Präsentation hat keine Folien (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>Die gewählte Folie gibt es nicht (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>Die Präsentation ist nicht geöffnet (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>Die Datei hat sich beim Lesen oder Kopieren geändert (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>Der Zielordner nimmt diesen Namen nicht an (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>Der Pfad der Kopie ist zu lang (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>Das System hat das Lesen oder Schreiben verweigert (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>Der Datenträger ist voll (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>Zu viele geöffnete Dateien (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>Nicht genug Arbeitsspeicher (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>Abgebrochen (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>Unerwarteter Fehler (%1)</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>Nach den ersten x Wörtern umbenennen</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>Nach den ersten x Wörtern der Kopfzeile umbenennen</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>Nach den ersten x Wörtern der Fußzeile umbenennen</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>Nach den ersten x Wörtern auf Folie 2 umbenennen</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>Nach den ersten x Wörtern auf der letzten Folie umbenennen</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>Nach den ersten x Wörtern auf Folie y umbenennen</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>Nach den ersten x Wörtern des Titels umbenennen</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>Angehalten nach %1 von %2 Dateien.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>Die umzubenennenden Präsentationen, in dieser Reihenfolge kopiert. Ziehen Sie Dateien oder Ordner hierher; Doppelklick oder Entf entfernt die ausgewählten; ziehen Sie einen Eintrag, um ihn zu verschieben; ein Klick auf einen Spaltenkopf sortiert.
Die Spalte „Neuer Name“ zeigt, was der letzte Durchlauf aus jeder Datei gemacht hat: ihren neuen Namen, „(schon vorhanden)“, „(kein Text)“ oder warum er fehlschlug; ihr Tooltip sagt, woher die Wörter stammen.</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>PowerPoint ist auf diesem Computer nicht installiert. Es muss installiert sein, damit diese Software fehlerfrei arbeitet.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte Ordner auswählen:</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>Präsentationen in der Warteschlange</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>O&amp;ptionen</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>Namen vor dem Kopieren in der &amp;Vorschau zeigen</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>&amp;Fehler nur in der Liste zeigen</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>Text &amp;innerhalb von Gruppen, Tabellen und Diagrammen lesen</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>Ohne Text &amp;weitersuchen</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>Nur Grundbuchstaben (ohne Akzente)</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>Alle Buchstaben behalten</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>In einfachen lateinischen Buchstaben schreiben</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>Buchstaben in Namen, für einen Titel „Présentation générale“ oder „Привет мир“:
Nur Grundbuchstaben: „Prsentation gnrale“, „?????? ???“
Alle Buchstaben behalten: „Présentation générale“, „Привет мир“
In einfachen lateinischen Buchstaben: „Presentation generale“, „Privet mir“</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>PowerPoint-Datei(en) &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>Alle Dateien aus &amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>&amp;Umbenennen starten</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Liste leeren</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>&amp;Beispieldateien laden</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>Ergebnisse in diesem Ordner &amp;speichern</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>Pause &amp;zwischen den Dateien</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>Se&amp;kunden</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>Präsentationsdateien für die Liste auswählen</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>Alle Dateien einer Endung aus einem Ordner und seinen Unterordnern hinzufügen</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Alle Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>Die Beispielpräsentationen hinzufügen, die mit dem Programm kommen</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>Woher der Name jeder Kopie stammt</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>Alle Dateien lesen und zuerst die Namen zeigen, dann vor dem Kopieren nachfragen</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>Auch den Text in Gruppen, Tabellen, Diagrammen und Diagrammtiteln lesen</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>Wenn die gewählte Stelle keinen Text enthält: den Titel, anderen Text der Folie, Bildbeschreibungen, den Text des Masters, spätere Titel oder den Titel des Dokuments nehmen</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>Während eines Durchlaufs keine Fehlermeldungen zeigen: Jeder Fehler steht in der Spalte „Neuer Name“, ihrem Tooltip und dem Bericht</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>Der Ordner, in den die umbenannten Kopien geschrieben werden</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Den Zielordner auswählen</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>Sekunden Wartezeit zwischen zwei Dateien, bis zu einem Tag; leer oder 0: keine Pause</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>Jede Datei der Liste unter ihrem neuen Namen in den Zielordner kopieren; während eines Durchlaufs nach der aktuellen Datei anhalten</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>Die aktuelle Datei und wie weit der Durchlauf ist</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>Umbenennungsart</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>Buchstaben in Namen</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Zielordner auswählen</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>Pause zwischen den Dateien, in Sekunden</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>Status der Warteschlange</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>Bericht &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>Bericht &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>Auswahl &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>&amp;Fertige entfernen</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Ordner der Datei öffnen</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>Kopie &amp;anzeigen</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>&amp;Umbenennen anhalten</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Datei %1 von %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>%n Datei in der Warteschlange</numerusform>
            <numerusform>%n Dateien in der Warteschlange</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>%n Datei in der Warteschlange</numerusform>
            <numerusform>%n Dateien in der Warteschlange</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Datei(en) hinzufügen – Strg gedrückt halten, um mehrere auszuwählen</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>Präsentationen (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Deckwright-Bericht %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>Der Bericht konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll diese Software den Ordner öffnen, in dem die Beispieldateien liegen (damit Sie sie ansehen können, bevor Sie mit ihnen arbeiten)?</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Endung der zu ladenden Dateien eingeben:<byte value="xd"/><byte value="xd"/>(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>Ordnerstruk&amp;tur im Zielordner beibehalten</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>Namens&amp;muster</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Letzten Durchlauf &amp;rückgängig machen...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>Der Name rund um die Wörter: {text} die Wörter, {name} der Name der Datei, {folder} ihr Ordner, {modified} ihr Änderungsdatum, {created} und {author} Erstelldatum und Autor laut Präsentation, {slides} ihre Folienzahl, {n} ihre Nummer in der Liste; z. B. &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>Dateien eines als Ganzes hinzugefügten Ordners kommen in dieselben Unterordner des Zielordners</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>Die Kopien des letzten Durchlaufs entfernen, sofern sie seitdem niemand geändert hat</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>%1 geplant, %2 schon vorhanden, %3 ohne Text, %4 fehlgeschlagen, %5 übersprungen</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>Kein Durchlauf zum Rückgängigmachen: Bisher hat kein Durchlauf Kopien erstellt.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
Es wurde nichts entfernt.</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>Nichts rückgängig zu machen: Keine Kopie des letzten Durchlaufs nach %1 ist noch so, wie er sie erstellt hat (%2).</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>Den Durchlauf vom %1 nach %2 rückgängig machen?<byte value="xd"/>
Dabei wird die %n Kopie entfernt, die er erstellt hat und die seitdem niemand geändert hat; Dateien, die schon vorhanden waren, und seitdem geänderte Kopien bleiben erhalten.</numerusform>
            <numerusform>Den Durchlauf vom %1 nach %2 rückgängig machen?<byte value="xd"/>
Dabei werden die %n Kopien entfernt, die er erstellt hat und die seitdem niemand geändert hat; Dateien, die schon vorhanden waren, und seitdem geänderte Kopien bleiben erhalten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>(schon vorhanden)</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(kein Text)</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>(übersprungen)</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 Schritt %2: %3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>Text aus: %1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>PowerPoint-Datei(en)</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>Geplant: Es wird nichts geschrieben, bis die Kopien erstellt werden</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>Von Ihnen eingegebener Name</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>Nummeriert: %1 hat den Namen, den diese Datei bekommen hätte</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>%1 umbenannt, %2 schon vorhanden, %3 ohne Text, %4 fehlgeschlagen</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>PowerPoint ist möglicherweise geöffnet. Es wird empfohlen, PowerPoint zuerst zu schließen.<byte value="xd"/>Falls nötig: Strg+Alt+Entf &gt; Task-Manager &gt; POWERPNT.EXE.<byte value="xd"/>
<byte value="xd"/>
Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>Muss eine Zahl sein.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Der Ordner existiert nicht. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>Die Pause in „Pause zwischen den Dateien“ muss eine Zahl von Sekunden von 0 bis %1 sein; „%2“ ist keine. Lassen Sie das Feld für keine Pause leer.</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>X eingeben</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>Eingabe X</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>Y eingeben</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>Eingabe Y</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>Datei %1 von %2: %3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>%1 Dateien unter den angezeigten Namen nach %2 kopieren?</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>%n fehlgeschlagen: siehe Liste</numerusform>
            <numerusform>%n fehlgeschlagen: siehe Liste</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>Keine Fehlermeldungen mehr &amp;anzeigen</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>Wählen Sie in den Optionen bei den Buchstaben „In einfachen lateinischen Buchstaben schreiben“, damit die Namen angenommen werden.</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>Das Namensmuster kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
Das Kopieren geht weiter, aber dieser Durchlauf kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>Die Optionen wurden während der Vorschau geändert: Klicken Sie auf „Umbenennen starten“ für eine neue Vorschau.</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>Nichts zu kopieren.</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>Nichts zu kopieren: %1.</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>%n ist schon vorhanden</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>%n sind schon vorhanden</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>%n hat keinen Text</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>%n haben keinen Text</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n fehlgeschlagen</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>%n wird übersprungen</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>%n werden übersprungen</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>%n erhält eine Nummer zur Unterscheidung der Namen</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>%n erhalten eine Nummer zur Unterscheidung der Namen</translation>
    </message>
</context>
</TS>
