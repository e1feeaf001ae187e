<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>Não foi possível abrir a pasta %1: nenhum gerenciador de arquivos respondeu.</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>O arquivo não é uma apresentação (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>O arquivo está danificado (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>A apresentação está protegida por senha (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>A apresentação foi salva com o PowerPoint 95 ou anterior (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>O arquivo é grande ou complexo demais para ser lido (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>A apresentação não tem slides (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>O slide pedido não existe (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>A apresentação não está aberta (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>O arquivo mudou enquanto era lido ou copiado (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>A pasta de destino não aceita este nome (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>O caminho da cópia é longo demais (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>O sistema recusou uma leitura ou gravação (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>O disco está cheio (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>Arquivos abertos demais (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>Memória insuficiente (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>Cancelado (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>Erro inesperado (%1)</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>Renomear pelas x primeiras palavras</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>Renomear pelas x primeiras palavras do cabeçalho</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>Renomear pelas x primeiras palavras do rodapé</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>Renomear pelas x primeiras palavras do slide 2</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>Renomear pelas x primeiras palavras do último slide</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>Renomear pelas x primeiras palavras do slide y</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>Renomear pelas x primeiras palavras do título</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>Interrompido após %1 de %2 arquivos.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erro do aplicativo</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>As apresentações a renomear, copiadas nesta ordem. Solte arquivos ou pastas aqui; clique duas vezes ou pressione Delete para remover os selecionados; arraste uma entrada para movê-la; clique no cabeçalho de uma coluna para ordenar.
A coluna “Novo nome” mostra o que a última execução fez com cada arquivo: o novo nome, “(já existe)”, “(sem texto)” ou o motivo da falha; a dica dela informa de onde vieram as palavras.</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>O PowerPoint não está instalado neste computador. Ele precisa estar instalado para usar este programa sem erros.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Selecione uma pasta:</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erro do aplicativo</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>Apresentações na fila</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>&amp;Visualizar os nomes antes de copiar</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>Mostrar erros so&amp;mente na lista</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>Ler o texto &amp;dentro de grupos, tabelas e diagramas</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>Sem texto, pro&amp;curar mais adiante</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>Só letras básicas (sem acentos)</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>Manter todas as letras</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>Transcrever em letras latinas simples</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>Letras nos nomes, para um título “Présentation générale” ou “Привет мир”:
Só letras básicas: “Prsentation gnrale”, “?????? ???”
Manter todas as letras: “Présentation générale”, “Привет мир”
Transcrever em letras latinas simples: “Presentation generale”, “Privet mir”</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progresso</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>&amp;Adicionar arquivos do PowerPoint</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>Adicionar todos os arquivos da &amp;pasta</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>Iniciar a &amp;renomeação</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Limpar lista</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Carregar arquivos de &amp;exemplo</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>&amp;Salvar os resultados nesta pasta</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>Pausa entre cada arq&amp;uivo</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>se&amp;gundos</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>Escolher arquivos de apresentação para adicionar à lista</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>Adicionar todos os arquivos de uma extensão de uma pasta e das subpastas</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Remover todos os arquivos da lista</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>Adicionar as apresentações de exemplo que vêm com o programa</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>De onde vem o nome de cada cópia</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>Ler todos os arquivos e mostrar primeiro os nomes; depois, perguntar antes de copiar qualquer coisa</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>Ler também o texto dentro de grupos, tabelas, diagramas e títulos de gráficos</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>Se o lugar escolhido não tiver texto, usar o título, outro texto do slide, as descrições das imagens, o texto do mestre, títulos seguintes ou o título do documento</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>Não mostrar caixas de erro durante uma execução: cada falha aparece na coluna “Novo nome”, na dica dela e no relatório</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>A pasta em que as cópias renomeadas são gravadas</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Escolher a pasta de destino</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>Segundos de espera entre dois arquivos, até um dia; vazio ou 0: sem pausa</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>Copiar cada arquivo da lista para a pasta de destino com o novo nome; durante uma execução, parar depois do arquivo atual</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>O arquivo atual e o andamento da execução</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>Modo de renomeação</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>Letras nos nomes</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Pasta de destino</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Escolher a pasta de destino</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>Pausa entre cada arquivo, em segundos</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>Status da fila</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>&amp;Salvar relatório...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>&amp;Copiar relatório</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>&amp;Remover selecionados</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>Remover &amp;finalizados</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Abrir a pasta do arquivo</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>&amp;Mostrar a cópia</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>Parar a &amp;renomeação</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Arquivo %1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>%n arquivo na fila</numerusform>
            <numerusform>%n arquivos na fila</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>%n arquivo na fila</numerusform>
            <numerusform>%n arquivos na fila</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Adicionar arquivos – segure Ctrl para selecionar vários</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>Apresentações (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Relatório do Deckwright %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Salvar relatório</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>Arquivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>Não foi possível gravar o relatório em %1.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Deseja que o programa abra a pasta onde estão estes arquivos de exemplo (para vê-los antes de trabalhar com eles)?</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Digite a extensão dos arquivos a carregar:<byte value="xd"/><byte value="xd"/>(* para todos os arquivos, txt para todos os arquivos txt, doc para todos os arquivos doc etc.)</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>Manter a es&amp;trutura de pastas na pasta de destino</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>Padrão de &amp;nome</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Desfa&amp;zer a última execução...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>O nome em volta das palavras: {text} as palavras, {name} o nome do arquivo, {folder} a pasta dele, {modified} a data de modificação dele, {created} e {author} a data de criação e o autor gravados na apresentação, {slides} o número de slides dela, {n} o número dele na lista; por exemplo, &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>Os arquivos de uma pasta adicionada inteira vão para as mesmas subpastas da pasta de destino</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>Excluir as cópias feitas pela última execução, se ninguém as alterou desde então</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>%1 planejados, %2 já existentes, %3 sem texto, %4 com falha, %5 ignorados</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>Nenhuma execução para desfazer: nenhuma execução fez cópias ainda.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
Nada foi excluído.</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>Nada a desfazer: nenhuma cópia da última execução em %1 continua como ela a deixou (%2).</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>Desfazer a execução de %1 em %2?<byte value="xd"/>
Isso exclui %n cópia que ela fez e que ninguém alterou desde então; os arquivos que já existiam e as cópias alteradas desde então permanecem.</numerusform>
            <numerusform>Desfazer a execução de %1 em %2?<byte value="xd"/>
Isso exclui as %n cópias que ela fez e que ninguém alterou desde então; os arquivos que já existiam e as cópias alteradas desde então permanecem.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>(já existe)</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(sem texto)</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Falhou: %1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>(ignorado)</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 passo %2: %3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>Texto de: %1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>Arquivo(s) do PowerPoint</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Novo nome</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>Planejado: nada é gravado até que as cópias sejam feitas</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>Nome digitado por você</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>Numerado: %1 tem o nome que este arquivo teria</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>%1 renomeados, %2 já existentes, %3 sem texto, %4 com falha</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>O PowerPoint pode estar aberto. Recomenda-se fechar o PowerPoint primeiro.<byte value="xd"/>Se necessário: Ctrl+Alt+Del &gt; Gerenciador de Tarefas &gt; POWERPNT.EXE.<byte value="xd"/>
<byte value="xd"/>
Deseja continuar mesmo assim?</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>Precisa ser um número.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Nenhum arquivo adicionado.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>A pasta não existe. Selecione outra pasta.</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>A pausa em “Pausa entre cada arquivo” precisa ser um número de segundos de 0 a %1; “%2” não é. Deixe a caixa vazia para não fazer pausa.</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>Digite X</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>Valor de X</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>Digite Y</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>Valor de Y</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>Arquivo %1 de %2: %3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Concluído.</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>Copiar %1 arquivos para %2 com os nomes mostrados?</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>%n com falha: veja a lista</numerusform>
            <numerusform>%n com falha: veja a lista</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progresso</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>&amp;Não mostrar mais caixas de erro</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>Escolha “Transcrever em letras latinas simples” na lista de letras das Opções para obter nomes que a pasta de destino aceite.</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>O padrão de nome não pode ser usado: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
As cópias continuam, mas esta execução não poderá ser desfeita.</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>As opções mudaram durante a visualização: clique em “Iniciar a renomeação” para fazer uma nova.</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>Nada a copiar.</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>Nada a copiar: %1.</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>%n já existe</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>%n já existem</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>%n não tem texto</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>%n não têm texto</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n com falha</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>%n é ignorado</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>%n são ignorados</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>%n recebe um número para distinguir os nomes</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>%n recebem um número para distinguir os nomes</translation>
    </message>
</context>
</TS>
