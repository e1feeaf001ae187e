<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>Impossible d’ouvrir le dossier %1&#xa0;: aucun gestionnaire de fichiers n’a répondu.</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>Le fichier n’est pas une présentation (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>Le fichier est endommagé (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>La présentation est protégée par un mot de passe (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>La présentation a été enregistrée avec PowerPoint 95 ou une version antérieure (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>Le fichier est trop volumineux ou trop complexe pour être lu (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>La présentation ne contient aucune diapositive (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>La diapositive demandée n’existe pas (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>La présentation n’est pas ouverte (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>Le fichier a changé pendant sa lecture ou sa copie (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>Le dossier de destination refuse ce nom (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>Le chemin de la copie est trop long (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>Le système a refusé une lecture ou une écriture (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>Le disque est plein (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>Trop de fichiers ouverts (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>Mémoire insuffisante (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>Annulé (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>Erreur inattendue (%1)</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>Renommer d’après les x premiers mots</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>Renommer d’après les x premiers mots de l’en-tête</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>Renommer d’après les x premiers mots du pied de page</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>Renommer d’après les x premiers mots de la diapositive 2</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>Renommer d’après les x premiers mots de la dernière diapositive</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>Renommer d’après les x premiers mots de la diapositive y</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>Renommer d’après les x premiers mots du titre</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>Arrêté après %1 fichiers sur %2.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l’application</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>Les présentations à renommer, copiées dans cet ordre. Déposez ici des fichiers ou des dossiers&#xa0;; double-cliquez ou appuyez sur Suppr pour retirer la sélection&#xa0;; faites glisser une entrée pour la déplacer&#xa0;; cliquez sur un en-tête de colonne pour trier.
La colonne «&#xa0;Nouveau nom&#xa0;» montre ce que la dernière exécution a fait de chaque fichier&#xa0;: son nouveau nom, «&#xa0;(déjà présente)&#xa0;», «&#xa0;(pas de texte)&#xa0;» ou la raison de l’échec&#xa0;; son info-bulle indique d’où viennent les mots.</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>PowerPoint n’est pas installé sur cet ordinateur. Il doit l’être pour que ce logiciel fonctionne sans erreur.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l’application</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>Présentations dans la file d’attente</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>A&amp;perçu des noms avant la copie</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>Afficher les erreurs &amp;uniquement dans la liste</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>Lire le texte à l’&amp;intérieur des groupes, tableaux et diagrammes</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>Sans texte, &amp;chercher plus loin</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>Lettres de base seulement (sans accents)</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>Garder toutes les lettres</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>Transcrire en lettres latines simples</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>Les lettres dans les noms, pour un titre «&#xa0;Présentation générale&#xa0;» ou «&#xa0;Привет мир&#xa0;»&#xa0;:
Lettres de base seulement&#xa0;: «&#xa0;Prsentation gnrale&#xa0;», «&#xa0;??????&#xa0;???&#xa0;»
Garder toutes les lettres&#xa0;: «&#xa0;Présentation générale&#xa0;», «&#xa0;Привет мир&#xa0;»
Transcrire en lettres latines simples&#xa0;: «&#xa0;Presentation generale&#xa0;», «&#xa0;Privet mir&#xa0;»</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barre de progression</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>&amp;Ajouter des fichiers PowerPoint</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>Ajouter tous les fichiers d’un &amp;dossier</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>Démarrer le &amp;renommage</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Charger les fichiers d’&amp;exemple</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>Enre&amp;gistrer les résultats dans ce dossier</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>Pause en&amp;tre chaque fichier</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>&amp;secondes</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>Choisir des fichiers de présentation à ajouter à la liste</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>Ajouter tous les fichiers d’une extension donnée d’un dossier et de ses sous-dossiers</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Retirer tous les fichiers de la liste</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>Ajouter les présentations d’exemple fournies avec le programme</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>D’où vient le nom de chaque copie</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>Lire tous les fichiers et montrer d’abord les noms, puis demander avant de copier quoi que ce soit</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>Lire aussi le texte des groupes, tableaux, diagrammes et titres de graphiques</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>Si l’endroit choisi ne contient pas de texte, prendre le titre, un autre texte de la diapositive, la description des images, le texte du masque, les titres suivants ou le titre du document</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>N’afficher aucune boîte d’erreur pendant une exécution&#xa0;: chaque échec apparaît dans la colonne «&#xa0;Nouveau nom&#xa0;», son info-bulle et le rapport</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>Le dossier où sont écrites les copies renommées</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Choisir le dossier de destination</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>Secondes d’attente entre deux fichiers, jusqu’à un jour&#xa0;; vide ou 0&#xa0;: pas de pause</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>Copier chaque fichier de la liste dans le dossier de destination sous son nouveau nom&#xa0;; pendant une exécution, s’arrêter après le fichier en cours</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>Le fichier en cours et l’avancement de l’exécution</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>Mode de renommage</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>Lettres dans les noms</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Choisir le dossier de destination</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>Pause entre chaque fichier, en secondes</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>État de la file d’attente</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>&amp;Enregistrer le rapport...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>&amp;Copier le rapport</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>&amp;Retirer la sélection</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>Retirer les fichiers &amp;terminés</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Ouvrir le dossier du fichier</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>Afficher la cop&amp;ie</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>Arrêter le &amp;renommage</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Fichier %1 sur %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>%n fichier dans la file d’attente</numerusform>
            <numerusform>%n fichiers dans la file d’attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>%n fichier dans la file d’attente</numerusform>
            <numerusform>%n fichiers dans la file d’attente</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Ajouter des fichiers – maintenez Ctrl pour en choisir plusieurs</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>Présentations (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Rapport Deckwright %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Enregistrer le rapport</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>Impossible d’écrire le rapport dans %1.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous que ce logiciel ouvre le dossier où sont rangés ces fichiers d’exemple (pour les consulter avant de vous en servir)&#xa0;?</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Extension des fichiers à charger&#xa0;:<byte value="xd"/><byte value="xd"/>(* pour tous les fichiers, txt pour tous les fichiers txt, doc pour tous les fichiers doc, etc.)</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>Co&amp;nserver l’arborescence des dossiers dans le dossier de destination</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>&amp;Modèle de nom</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Annu&amp;ler la dernière exécution...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>Le nom autour des mots&#xa0;: {text} les mots, {name} le nom du fichier, {folder} son dossier, {modified} sa date de modification, {created} et {author} la date de création et l’auteur inscrits dans la présentation, {slides} son nombre de diapositives, {n} son numéro dans la liste&#xa0;; par ex. &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>Les fichiers d’un dossier ajouté en entier vont dans les mêmes sous-dossiers du dossier de destination</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>Supprimer les copies faites par la dernière exécution, si personne ne les a modifiées depuis</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>%1 prévue(s), %2 déjà présente(s), %3 sans texte, %4 en échec, %5 ignorée(s)</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>Aucune exécution à annuler&#xa0;: aucune exécution n’a encore fait de copies.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
Rien n’a été supprimé.</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>Rien à annuler&#xa0;: aucune copie faite par la dernière exécution dans %1 n’est restée telle quelle (%2).</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>Annuler l’exécution du %1 dans %2&#xa0;?<byte value="xd"/>
Cela supprime %n copie qu’elle a faite et que personne n’a modifiée depuis&#xa0;; les fichiers déjà présents et les copies modifiées depuis restent en place.</numerusform>
            <numerusform>Annuler l’exécution du %1 dans %2&#xa0;?<byte value="xd"/>
Cela supprime les %n copies qu’elle a faites et que personne n’a modifiées depuis&#xa0;; les fichiers déjà présents et les copies modifiées depuis restent en place.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>(déjà présente)</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(pas de texte)</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Échec&#xa0;: %1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>(ignoré)</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 étape %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>Texte tiré de&#xa0;: %1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>Fichier(s) PowerPoint</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>Prévu&#xa0;: rien n’est écrit tant que les copies ne sont pas faites</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>Nom que vous avez saisi</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>Numéroté&#xa0;: %1 porte le nom que ce fichier aurait eu</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>%1 renommé(s), %2 déjà présente(s), %3 sans texte, %4 en échec</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>PowerPoint est peut-être ouvert. Il est conseillé de fermer d’abord PowerPoint.<byte value="xd"/>Si nécessaire&#xa0;: Ctrl+Alt+Suppr &gt; Gestionnaire des tâches &gt; POWERPNT.EXE.<byte value="xd"/>
<byte value="xd"/>
Voulez-vous continuer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>Un nombre est attendu.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Le dossier n’existe pas. Veuillez en choisir un autre.</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>La pause dans «&#xa0;Pause entre chaque fichier&#xa0;» doit être un nombre de secondes entre 0 et %1&#xa0;; «&#xa0;%2&#xa0;» n’en est pas un. Laissez la case vide pour ne pas faire de pause.</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>Entrez X</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>Saisie de X</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>Entrez Y</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>Saisie de Y</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>Fichier %1 sur %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>Copier %1 fichiers dans %2 sous les noms affichés&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>%n en échec&#xa0;: voir la liste</numerusform>
            <numerusform>%n en échec&#xa0;: voir la liste</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barre de progression</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>&amp;Ne plus afficher les boîtes d’erreur</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>Choisissez «&#xa0;Transcrire en lettres latines simples&#xa0;» dans la liste des lettres des Options pour obtenir des noms que le dossier de destination accepte.</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>Impossible d’utiliser le modèle de nom&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
Les copies continuent, mais cette exécution ne pourra pas être annulée.</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>Les options ont changé pendant l’aperçu&#xa0;: cliquez sur «&#xa0;Démarrer le renommage&#xa0;» pour en obtenir un nouveau.</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>Rien à copier.</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>Rien à copier&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>%n est déjà présente</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>%n sont déjà présentes</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>%n n’a pas de texte</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>%n n’ont pas de texte</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n en échec</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>%n est ignorée</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>%n sont ignorées</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>%n reçoit un numéro pour distinguer les noms</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>%n reçoivent un numéro pour distinguer les noms</translation>
    </message>
</context>
</TS>
