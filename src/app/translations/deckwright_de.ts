<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
