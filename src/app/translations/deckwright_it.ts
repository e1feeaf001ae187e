<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>Impossibile aprire la cartella %1: nessun gestore di file ha risposto.</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>Il file non è una presentazione (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>Il file è danneggiato (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>La presentazione è protetta da password (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>La presentazione è stata salvata con PowerPoint 95 o una versione precedente (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>Il file è troppo grande o complesso per essere letto (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>La presentazione non ha diapositive (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>La diapositiva richiesta non esiste (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>La presentazione non è aperta (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>Il file è cambiato durante la lettura o la copia (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>La cartella di destinazione non accetta questo nome (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>Il percorso della copia è troppo lungo (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>Il sistema ha rifiutato una lettura o una scrittura (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>Il disco è pieno (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>Troppi file aperti (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>Memoria insufficiente (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>Annullato (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>Errore imprevisto (%1)</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>Rinomina con le prime x parole</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>Rinomina con le prime x parole dell’intestazione</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>Rinomina con le prime x parole del piè di pagina</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>Rinomina con le prime x parole della diapositiva 2</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>Rinomina con le prime x parole dell’ultima diapositiva</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>Rinomina con le prime x parole della diapositiva y</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>Rinomina con le prime x parole del titolo</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>Interrotto dopo %1 file su %2.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Errore dell’applicazione</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>Le presentazioni da rinominare, copiate in quest’ordine. Trascina qui file o cartelle; fai doppio clic o premi Canc per rimuovere quelli selezionati; trascina una voce per spostarla; fai clic sull’intestazione di una colonna per ordinare.
La colonna «Nuovo nome» mostra che cosa ha fatto l’ultima esecuzione di ogni file: il nuovo nome, «(già presente)», «(nessun testo)» o il motivo dell’errore; il suo suggerimento dice da dove vengono le parole.</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>PowerPoint non è installato su questo computer. Deve essere installato per usare questo programma senza errori.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleziona una cartella:</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Errore dell’applicazione</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>Presentazioni in coda</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opzioni</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>Mostra l’ante&amp;prima dei nomi prima della copia</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>Mostra gli errori solo ne&amp;ll’elenco</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>Leggi il testo &amp;dentro gruppi, tabelle e diagrammi</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>Se &amp;non c’è testo, cerca oltre</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>Solo lettere di base (senza accenti)</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>Mantieni tutte le lettere</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>Trascrivi in semplici lettere latine</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>Lettere nei nomi, per un titolo «Présentation générale» o «Привет мир»:
Solo lettere di base: «Prsentation gnrale», «?????? ???»
Mantieni tutte le lettere: «Présentation générale», «Привет мир»
Trascrivi in semplici lettere latine: «Presentation generale», «Privet mir»</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra di avanzamento</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>&amp;Aggiungi file PowerPoint</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>Aggiungi tutti i file della &amp;cartella</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>Avvia la &amp;rinomina</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Svuota elenco</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Carica i file di &amp;esempio</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>Sal&amp;va i risultati in questa cartella</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>Pausa &amp;tra un file e l’altro</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>second&amp;i</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>Scegli i file di presentazione da aggiungere all’elenco</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>Aggiungi tutti i file con una data estensione di una cartella e delle sue sottocartelle</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Rimuovi tutti i file dall’elenco</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>Aggiungi le presentazioni di esempio fornite con il programma</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>Da dove viene il nome di ogni copia</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>Leggi tutti i file e mostra prima i nomi, poi chiedi conferma prima di copiare qualsiasi cosa</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>Leggi anche il testo dentro gruppi, tabelle, diagrammi e titoli dei grafici</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>Se il punto scelto non contiene testo, usa il titolo, altro testo della diapositiva, le descrizioni delle immagini, il testo dello schema, i titoli successivi o il titolo del documento</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>Non mostrare finestre di errore durante un’esecuzione: ogni errore compare nella colonna «Nuovo nome», nel suo suggerimento e nel rapporto</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>La cartella in cui vengono scritte le copie rinominate</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Scegli la cartella di destinazione</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>Secondi di attesa tra due file, fino a un giorno; vuoto o 0: nessuna pausa</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>Copia ogni file dell’elenco nella cartella di destinazione con il nuovo nome; durante un’esecuzione, fermati dopo il file in corso</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>Il file in corso e l’avanzamento dell’esecuzione</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>Modalità di rinomina</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>Lettere nei nomi</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Scegli la cartella di destinazione</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>Pausa tra un file e l’altro, in secondi</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>Stato della coda</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>&amp;Salva rapporto...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>&amp;Copia rapporto</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>&amp;Rimuovi selezionati</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>Rimuovi &amp;terminati</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Apri la cartella del file</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>&amp;Mostra copia</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>Interrompi la &amp;rinomina</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>File %1 di %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>%n file in coda</numerusform>
            <numerusform>%n file in coda</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>%n file in coda</numerusform>
            <numerusform>%n file in coda</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Aggiungi file – tieni premuto Ctrl per selezionarne più di uno</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>Presentazioni (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Rapporto Deckwright %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Salva rapporto</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>File CSV (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>Impossibile scrivere il rapporto in %1.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Vuoi che il programma apra la cartella in cui si trovano questi file di esempio (per vederli prima di lavorarci)?</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Inserisci l’estensione dei file da caricare:<byte value="xd"/><byte value="xd"/>(* per tutti i file, txt per tutti i file txt, doc per tutti i file doc, ecc.)</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>Mantieni l’al&amp;bero delle cartelle nella cartella di destinazione</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>&amp;Modello del nome</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Annulla l’&amp;ultima esecuzione...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>Il nome attorno alle parole: {text} le parole, {name} il nome del file, {folder} la sua cartella, {modified} la sua data di modifica, {created} e {author} la data di creazione e l’autore registrati nella presentazione, {slides} il suo numero di diapositive, {n} il suo numero nell’elenco; ad es. &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>I file di una cartella aggiunta per intero finiscono nelle stesse sottocartelle della cartella di destinazione</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>Elimina le copie fatte dall’ultima esecuzione, se nessuno le ha modificate da allora</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>%1 previsti, %2 già presenti, %3 senza testo, %4 non riusciti, %5 saltati</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>Nessuna esecuzione da annullare: nessuna esecuzione ha ancora fatto copie.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
Non è stato eliminato nulla.</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>Niente da annullare: nessuna copia fatta dall’ultima esecuzione in %1 è rimasta intatta (%2).</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>Annullare l’esecuzione del %1 in %2?<byte value="xd"/>
Verrà eliminata %n copia che ha fatto e che nessuno ha modificato da allora; i file che erano già presenti e le copie modificate da allora restano.</numerusform>
            <numerusform>Annullare l’esecuzione del %1 in %2?<byte value="xd"/>
Verranno eliminate le %n copie che ha fatto e che nessuno ha modificato da allora; i file che erano già presenti e le copie modificate da allora restano.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>(già presente)</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(nessun testo)</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Non riuscito: %1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>(saltato)</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 passo %2: %3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>Testo da: %1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>File PowerPoint</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nuovo nome</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>Previsto: non viene scritto nulla finché le copie non vengono fatte</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>Nome digitato da te</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>Numerato: %1 ha il nome che avrebbe avuto questo file</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>%1 rinominati, %2 già presenti, %3 senza testo, %4 non riusciti</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>PowerPoint potrebbe essere aperto. Si consiglia di chiudere prima PowerPoint.<byte value="xd"/>Se necessario: Ctrl+Alt+Canc &gt; Gestione attività &gt; POWERPNT.EXE.<byte value="xd"/>
<byte value="xd"/>
Vuoi procedere comunque?</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>Deve essere un numero.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Nessun file aggiunto.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>La cartella non esiste. Selezionane un’altra.</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>La pausa in «Pausa tra un file e l’altro» deve essere un numero di secondi da 0 a %1; «%2» non lo è. Lascia la casella vuota per non fare pause.</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>Inserisci X</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>Valore di X</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>Inserisci Y</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>Valore di Y</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>File %1 di %2: %3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fatto.</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>Copiare %1 file in %2 con i nomi mostrati?</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>%n non riuscito: vedi l’elenco</numerusform>
            <numerusform>%n non riusciti: vedi l’elenco</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra di avanzamento</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>&amp;Non mostrare più finestre di errore</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>Scegli «Trascrivi in semplici lettere latine» nell’elenco delle lettere delle Opzioni per ottenere nomi che la cartella di destinazione accetti.</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>Impossibile usare il modello del nome: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
Le copie proseguono, ma questa esecuzione non potrà essere annullata.</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>Le opzioni sono cambiate durante l’anteprima: premi «Avvia la rinomina» per una nuova anteprima.</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>Niente da copiare.</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>Niente da copiare: %1.</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>%n è già presente</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>%n sono già presenti</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>%n non ha testo</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>%n non hanno testo</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n non riuscito/i</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>%n viene saltato</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>%n vengono saltati</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>%n riceve un numero per distinguere i nomi</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>%n ricevono un numero per distinguere i nomi</translation>
    </message>
</context>
</TS>
