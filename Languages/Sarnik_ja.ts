<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AcquisitionWnd</name>
    <message>
        <source>Free DDR Space</source>
        <translation>DDR空き容量</translation>
    </message>
    <message>
        <source>Free SD-Card space</source>
        <translation>SDカード空き容量</translation>
    </message>
    <message>
        <source>Free SSD space</source>
        <translation>SSD空き容量</translation>
    </message>
    <message>
        <source>segments</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <source>Free Local Disk space:</source>
        <translation>ローカルディスク空き容量:</translation>
    </message>
</context>
<context>
    <name>CamLabel</name>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>モノクロ</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>無効なIPアドレス!!!</translation>
    </message>
</context>
<context>
    <name>HistogramDsp</name>
    <message>
        <source>LUMA</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>YUV</source>
        <translation>YUV</translation>
    </message>
    <message>
        <source>SCOPE</source>
        <translation>スコープ</translation>
    </message>
</context>
<context>
    <name>InfoDlg</name>
    <message>
        <source>%1 s (%2 images)</source>
        <translation>%1 s (%2 枚)</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 枚</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>%1 (3D)</source>
        <translation>%1 (3D)</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation>%1 us</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No raw or image file detected. Click Browse to select a different folder.</source>
        <translation>RAWファイルも画像ファイルも見つかりません。「参照」をクリックして別のフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation>RAWファイルを開けません。</translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation>変換処理を中止しました。</translation>
    </message>
    <message>
        <source>Unable to delete the RAW file.</source>
        <translation>RAWファイルを削除できません。</translation>
    </message>
    <message>
        <source>Unable to create the images folder.</source>
        <translation>画像フォルダーを作成できません。</translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation>RAWシーケンスを変換できません。</translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation>変換を中止しますか？</translation>
    </message>
    <message>
        <source>Delete the Raw file and remove it from the list?</source>
        <translation>RAWファイルを削除し、一覧から外しますか？</translation>
    </message>
    <message>
        <source>Delete the Image sequence and remove it from the list?</source>
        <translation>画像シーケンスを削除し、一覧から外しますか？</translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation>Sarnik はファイルを変換中です。変換が終わるまで待つか、変換を中止してください。</translation>
    </message>
    <message>
        <source>To delete a file, drag the icon of the file and drop it to this Recycle Bin.</source>
        <translation>ファイルを削除するには、ファイルのアイコンをこのごみ箱にドラッグしてドロップしてください。</translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation>RAWファイルの変換が完了しました。</translation>
    </message>
    <message>
        <source>Unable to open image sequence.</source>
        <translation>画像シーケンスを開けません。</translation>
    </message>
    <message>
        <source>Image sequence has been successfully converted.</source>
        <translation>画像シーケンスの変換が完了しました。</translation>
    </message>
    <message>
        <source>Unable to delete the image sequence.</source>
        <translation>画像シーケンスを削除できません。</translation>
    </message>
    <message>
        <source>Image sequence has been successfully saved.</source>
        <translation>画像シーケンスを保存しました。</translation>
    </message>
    <message>
        <source>Sequence parameters have changed. Save changes to file?</source>
        <translation>シーケンスのパラメーターが変更されました。変更をファイルに保存しますか？</translation>
    </message>
    <message>
        <source>Unable to duplicate SD-card. Not enough disk space.</source>
        <translation>SDカードを複製できません。ディスクの空き容量が不足しています。</translation>
    </message>
    <message>
        <source>Unable to duplicate SD-Card. Read error</source>
        <translation>SDカードを複製できません。読み取りエラー</translation>
    </message>
    <message>
        <source>SD-card duplication has been aborted.</source>
        <translation>SDカードの複製を中止しました。</translation>
    </message>
    <message>
        <source>SD-card has been successfully duplicated.</source>
        <translation>SDカードの複製が完了しました。</translation>
    </message>
    <message>
        <source>No segments in SD-card. Connect a different SD-card.</source>
        <translation>SDカードにセグメントがありません。別のSDカードを接続してください。</translation>
    </message>
    <message>
        <source>Opening SD-card. Please wait!</source>
        <translation>SDカードを開いています。お待ちください。</translation>
    </message>
    <message>
        <source>Restart Sarnik to change options.</source>
        <translation>オプションを変更するには Sarnik を再起動してください。</translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation>以下のいずれかを選択してください。
- 「Yes」: 現在のフレームをフレーム 0 (トリガーフレーム) にし、プリトリガーを変更します。
- 「No」: 現在のフレームをフレーム %1 (最初のフレーム) にします。
- 「Cancel」: 変更せずに終了します。</translation>
    </message>
    <message>
        <source>Sarnik</source>
        <translation>Sarnik</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>原寸</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation>画像フォルダーを開く</translation>
    </message>
    <message>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation>%1 件 (%4 件中 %2 - %3)</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>削除...</translation>
    </message>
    <message>
        <source>Info...</source>
        <translation>情報...</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>セグメント %1</translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation>速度: %1 fps</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation>%1 - 画像 %2 / %3 (位置: %4)</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation>%1 - 画像 %2 / %3 (BROC:%4 位置: %5 時間: %6 s)</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation>%1 - 画像 %2 / %3 (位置: %4 時間: %5 s)</translation>
    </message>
    <message>
        <source>%1 - Image %2 could not be read.</source>
        <translation>%1 - 画像 %2 を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Saving image %v of %m (%p%)</source>
        <translation>画像を保存中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation>フレームを変換中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation>SDカードの複製</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>バイナリファイル (*.bin)</translation>
    </message>
    <message>
        <source>Data Files (*.dat)</source>
        <translation>データファイル (*.dat)</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Unable to open camera.</source>
        <translation>カメラを開けません。</translation>
    </message>
    <message>
        <source>No images available for download.</source>
        <translation>ダウンロードできる画像がありません。</translation>
    </message>
    <message>
        <source>Invalid minimum and maximum values for donwload.</source>
        <translation>ダウンロードの最小値と最大値が無効です。</translation>
    </message>
    <message>
        <source>The download has been aborted.</source>
        <translation>ダウンロードを中止しました。</translation>
    </message>
    <message>
        <source>Unable to download the images.</source>
        <translation>画像をダウンロードできません。</translation>
    </message>
    <message>
        <source>Master/Slave time out. The cameras are not properly connected. Please make sure that the &apos;Master&apos; camera Sync Out is connected to the &apos;Slave&apos; camera Sync In.</source>
        <translation>マスター/スレーブがタイムアウトしました。カメラが正しく接続されていません。「マスター」カメラの Sync Out が「スレーブ」カメラの Sync In に接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>Unable to update the camera IP Address.</source>
        <translation>カメラのIPアドレスを更新できません。</translation>
    </message>
    <message>
        <source>Abort the download?</source>
        <translation>ダウンロードを中止しますか？</translation>
    </message>
    <message>
        <source>All images in memory are about to be deleted. Continue?</source>
        <translation>メモリ内のすべての画像が削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>All images in the SSD are about to be deleted. Continue?</source>
        <translation>SSD内のすべての画像が削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>The default download folder is unavailable. Please open the Options window and select a valid folder to download the images.</source>
        <translation>デフォルトのダウンロードフォルダーを使用できません。オプション画面を開き、画像のダウンロード先として有効なフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>The control of the camera has been taken by another computer. Click the Pause/Restart button to get the control back.</source>
        <translation>カメラの制御が別のコンピューターに移りました。制御を取り戻すには、一時停止/再開ボタンをクリックしてください。</translation>
    </message>
    <message>
        <source>Before opening the camera, the IP address should be changed.</source>
        <translation>カメラを開く前に、IPアドレスを変更してください。</translation>
    </message>
    <message>
        <source>The camera is armed. Stop the camera before exit?</source>
        <translation>カメラがアーム中です。終了する前にカメラを停止しますか？</translation>
    </message>
    <message>
        <source>The cameras are armed. Stop the cameras before exit?</source>
        <translation>複数のカメラがアーム中です。終了する前にすべてのカメラを停止しますか？</translation>
    </message>
    <message>
        <source>Restart Trelvan to change language.</source>
        <translation>言語を変更するには Trelvan を再起動してください。</translation>
    </message>
    <message>
        <source>No layout files for the connected cameras.</source>
        <translation>接続中のカメラのレイアウトファイルがありません。</translation>
    </message>
    <message>
        <source>No cameras available. The layout files cannot be loaded.</source>
        <translation>使用できるカメラがありません。レイアウトファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The camera(s) layout has been successfully saved.</source>
        <translation>カメラのレイアウトを保存しました。</translation>
    </message>
    <message>
        <source>Unable to save the camera(s) layout.</source>
        <translation>カメラのレイアウトを保存できません。</translation>
    </message>
    <message>
        <source>Video output is set to &apos;HDMI/SDI-only&apos;. Playback and live images will be displayed only on video output.</source>
        <translation>映像出力が「HDMI/SDIのみ」に設定されています。再生画像とライブ画像は映像出力にのみ表示されます。</translation>
    </message>
    <message>
        <source>All the camera layouts will be deleted. Continue?</source>
        <translation>すべてのカメラレイアウトが削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>Camera memory is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review the recorded images and/or save them.</source>
        <translation>カメラのメモリがいっぱいです。フォーマットして再開するには「Yes」を押してください。記録した画像を確認または保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>Camera SSD/SD-Card is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review recorded images and/or save them.</source>
        <translation>カメラのSSD/SDカードがいっぱいです。フォーマットして再開するには「Yes」を押してください。記録した画像を確認または保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>The acquired sequence is going to be overwritten. Press &apos;Yes&apos; to start recording. Press &apos;No&apos; to return to previous view and save images.</source>
        <translation>撮影したシーケンスが上書きされます。記録を開始するには「Yes」を押してください。前の画面に戻って画像を保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>The images stored in the SSD will be erased. Continue?</source>
        <translation>SSDに保存された画像が消去されます。続行しますか？</translation>
    </message>
    <message>
        <source>The acquisition cannot be erased from the SSD</source>
        <translation>SSDから撮影データを消去できません</translation>
    </message>
    <message>
        <source>Do you wish to load current segment images from SSD to DDR?</source>
        <translation>現在のセグメントの画像をSSDからDDRに読み込みますか？</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk.</source>
        <translation>ディスクへのストリーミングを開始できません。</translation>
    </message>
    <message>
        <source>Automatic backup mode is on. The camera will be armed at next power cycle. Exit Trelvan power cycle the camera.</source>
        <translation>自動バックアップモードがオンです。次回の電源投入時にカメラがアームされます。Trelvan を終了し、カメラの電源を入れ直してください。</translation>
    </message>
    <message>
        <source>Delete latest segment?</source>
        <translation>最新のセグメントを削除しますか？</translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation>以下のいずれかを選択してください。
- 「Yes」: 現在のフレームをフレーム 0 (トリガーフレーム) にし、プリトリガーを変更します。
- 「No」: 現在のフレームをフレーム %1 (最初のフレーム) にします。
- 「Cancel」: 変更せずに終了します。</translation>
    </message>
    <message>
        <source>Restart Trelvan to change display option.</source>
        <translation>表示オプションを変更するには Trelvan を再起動してください。</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Restart streaming?</source>
        <translation>メモリ転送がオーバーフローしました。ストリーミングを再開しますか？</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Increase number of frames?</source>
        <translation>メモリ転送がオーバーフローしました。フレーム数を増やしますか？</translation>
    </message>
    <message>
        <source>Raw file successfully donwloaded. Open downloaded file?</source>
        <translation>RAWファイルのダウンロードが完了しました。ダウンロードしたファイルを開きますか？</translation>
    </message>
    <message>
        <source>Trelvan</source>
        <translation>Trelvan</translation>
    </message>
</context>
<context>
    <name>OverlayMacroList</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>カメラモデル</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>合計時間</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>ピクセル深度</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>ファイル形式</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Value 1</source>
        <translation>値 1</translation>
    </message>
    <message>
        <source>Value 2</source>
        <translation>値 2</translation>
    </message>
    <message>
        <source>Value 3</source>
        <translation>値 3</translation>
    </message>
    <message>
        <source>Value 4</source>
        <translation>値 4</translation>
    </message>
</context>
<context>
    <name>ParametersDlg</name>
    <message>
        <source>Parameters</source>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>Select View:</source>
        <translation>ビュー選択:</translation>
    </message>
    <message>
        <source> Camera </source>
        <translation> カメラ </translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>カメラ:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <source>Exposure:</source>
        <translation>露光:</translation>
    </message>
    <message>
        <source>Sensor gain:</source>
        <translation>センサーゲイン:</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>フレーム数:</translation>
    </message>
    <message>
        <source>Pre-trigger:</source>
        <translation>プリトリガー:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>解像度:</translation>
    </message>
    <message>
        <source> Image </source>
        <translation> 画像 </translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation>ピクセル深度:</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>シャープネス:</translation>
    </message>
    <message>
        <source>Sharpen Threshold:</source>
        <translation>シャープ閾値:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>明るさ:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>コントラスト:</translation>
    </message>
    <message>
        <source>Gaussian:</source>
        <translation>ガウシアン:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>彩度:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source> Color </source>
        <translation> カラー </translation>
    </message>
    <message>
        <source>WB Target Off</source>
        <translation>WBエリア オフ</translation>
    </message>
    <message>
        <source>&lt;b&gt;Gain&lt;/b&gt;</source>
        <translation>&lt;b&gt;ゲイン&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Pedestal&lt;/b&gt;</source>
        <translation>&lt;b&gt;ペデスタル&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source> Gamma </source>
        <translation> ガンマ </translation>
    </message>
    <message>
        <source>Gamma 1:</source>
        <translation>ガンマ 1:</translation>
    </message>
    <message>
        <source>Gamma 2:</source>
        <translation>ガンマ 2:</translation>
    </message>
    <message>
        <source>Level 1:</source>
        <translation>レベル 1:</translation>
    </message>
    <message>
        <source>Level 2:</source>
        <translation>レベル 2:</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>リニア</translation>
    </message>
    <message>
        <source> LUT </source>
        <translation> LUT </translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>LUT A</source>
        <translation>LUT A</translation>
    </message>
    <message>
        <source>LUT B</source>
        <translation>LUT B</translation>
    </message>
    <message>
        <source>LUT C</source>
        <translation>LUT C</translation>
    </message>
    <message>
        <source>LUT D</source>
        <translation>LUT D</translation>
    </message>
    <message>
        <source>LUT E</source>
        <translation>LUT E</translation>
    </message>
    <message>
        <source>Gamma 1.4</source>
        <translation>Gamma 1.4</translation>
    </message>
    <message>
        <source>Gamma 1.8</source>
        <translation>Gamma 1.8</translation>
    </message>
    <message>
        <source>Gamma 2.0</source>
        <translation>Gamma 2.0</translation>
    </message>
    <message>
        <source>REC 709</source>
        <translation>REC 709</translation>
    </message>
    <message>
        <source>BT 2020</source>
        <translation>BT 2020</translation>
    </message>
    <message>
        <source>Reset User LUT</source>
        <translation>LUTリセット</translation>
    </message>
    <message>
        <source> 3D View </source>
        <translation> 3D表示 </translation>
    </message>
    <message>
        <source>Interlaced A/B</source>
        <translation>インターレース A/B</translation>
    </message>
    <message>
        <source>Interlaced B/A</source>
        <translation>インターレース B/A</translation>
    </message>
    <message>
        <source>Anaglyph A/B</source>
        <translation>アナグリフ A/B</translation>
    </message>
    <message>
        <source>Anaglyph B/A</source>
        <translation>アナグリフ B/A</translation>
    </message>
    <message>
        <source>Superposed A/B</source>
        <translation>重ね合わせ A/B</translation>
    </message>
    <message>
        <source>Superposed B/A</source>
        <translation>重ね合わせ B/A</translation>
    </message>
    <message>
        <source>A over B</source>
        <translation>A の上に B</translation>
    </message>
    <message>
        <source>B over A</source>
        <translation>B の上に A</translation>
    </message>
    <message>
        <source>Side by side A-B</source>
        <translation>横並び A-B</translation>
    </message>
    <message>
        <source>Side by side B-A</source>
        <translation>横並び B-A</translation>
    </message>
    <message>
        <source>WB Target On</source>
        <translation>WBエリア オン</translation>
    </message>
    <message>
        <source>View %1</source>
        <translation>ビュー %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation>%1 us</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>下位</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>中位</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>上位</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>%1 bit (%2)</source>
        <translation>%1 bit (%2)</translation>
    </message>
</context>
<context>
    <name>QAcqToolbar</name>
    <message>
        <source>Delete latest segment</source>
        <translation>最新のセグメントを削除</translation>
    </message>
    <message>
        <source>Click to erase the full memory</source>
        <translation>クリックしてメモリ全体を消去</translation>
    </message>
    <message>
        <source>Show segments info</source>
        <translation>セグメント情報を表示</translation>
    </message>
</context>
<context>
    <name>QCfgBotBtnToolbar</name>
    <message>
        <source>CAM
A</source>
        <translation>CAM
A</translation>
    </message>
    <message>
        <source>CAM
B</source>
        <translation>CAM
B</translation>
    </message>
    <message>
        <source>CAM
AB</source>
        <translation>CAM
AB</translation>
    </message>
    <message>
        <source>Lens
Control</source>
        <translation>レンズ
制御</translation>
    </message>
    <message>
        <source>Pixel
Depth</source>
        <translation>ピクセル
深度</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Color
Balance</source>
        <translation>カラー
バランス</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>ヒストグラム</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Pixel Depth
Video Output</source>
        <translation>ピクセル深度
映像出力</translation>
    </message>
</context>
<context>
    <name>QCfgTopBtnToolbar</name>
    <message>
        <source>Camera
Control</source>
        <translation>カメラ
制御</translation>
    </message>
    <message>
        <source>Decimated</source>
        <translation>間引き</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>フル</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Toggle low light mode</source>
        <translation>低照度モードの切替</translation>
    </message>
    <message>
        <source>Decrease exposure by half of F-Stop</source>
        <translation>露光を1/2段下げる</translation>
    </message>
    <message>
        <source>Increase exposure by half of F-Stop</source>
        <translation>露光を1/2段上げる</translation>
    </message>
    <message>
        <source>Toggle auto-exposure mode</source>
        <translation>自動露光モードの切替</translation>
    </message>
</context>
<context>
    <name>QStatusProgBar</name>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>QSysBtnToolbar</name>
    <message>
        <source>Go to left</source>
        <translation>左へ移動</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>右へ移動</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>システムメニュー</translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation>タイムスタンプ</translation>
    </message>
    <message>
        <source>Enumerate cameras</source>
        <translation>カメラを検出</translation>
    </message>
    <message>
        <source>Load camera(s) layout</source>
        <translation>カメラレイアウトを読み込む</translation>
    </message>
    <message>
        <source>Save current camera(s) layout</source>
        <translation>現在のカメラレイアウトを保存</translation>
    </message>
    <message>
        <source>Download images</source>
        <translation>画像をダウンロード</translation>
    </message>
    <message>
        <source>Edit daily folder</source>
        <translation>日付フォルダーを編集</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>ズーム選択</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>トリガー!</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>ゼロ位置を設定</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>First image</source>
        <translation>最初の画像</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>前の画像</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation>再生停止</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>順方向再生</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>次の画像</translation>
    </message>
    <message>
        <source>Last image</source>
        <translation>最後の画像</translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation>単発/ループ再生</translation>
    </message>
</context>
<context>
    <name>QZoomControl</name>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
</context>
<context>
    <name>RadialWidget</name>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>バッファ</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>ストリーミング</translation>
    </message>
</context>
<context>
    <name>RawBatchWnd</name>
    <message>
        <source>Raw Conversion Batch</source>
        <translation>RAW一括変換</translation>
    </message>
    <message>
        <source>RAW acquisitions:</source>
        <translation>RAW撮影データ:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>すべて選択解除</translation>
    </message>
    <message>
        <source>Conversion Folder:</source>
        <translation>変換先フォルダー:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>ファイル形式:</translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation>出力Fps:</translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation>番号リセット</translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation>変換後に削除</translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation>画像にタイムスタンプを印字</translation>
    </message>
    <message>
        <source>Convert clipped sequences</source>
        <translation>トリミング範囲を変換</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation>RAWファイルを開けません。</translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation>変換処理を中止しました。</translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation>RAWシーケンスを変換できません。</translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation>変換を中止しますか？</translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation>Sarnik はファイルを変換中です。変換が終わるまで待つか、変換を中止してください。</translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation>RAWファイルの変換が完了しました。</translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation>画像フォルダーを開く</translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation>コーデックなし</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <source>Acquisitions to convert</source>
        <translation>変換する撮影データ</translation>
    </message>
    <message>
        <source>Converting sequence %v of %m</source>
        <translation>シーケンスを変換中 %v / %m</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation>フレームを変換中 %v / %m (%p%)</translation>
    </message>
</context>
<context>
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation>(%1x%2)
%3 s (プリトリガー %4 s)
%5 fps - %6º (%7 us)</translation>
    </message>
</context>
<context>
    <name>RoiEditDlg</name>
    <message>
        <source>Region of Interest</source>
        <translation>関心領域</translation>
    </message>
    <message>
        <source>Reset ROI</source>
        <translation>ROIリセット</translation>
    </message>
    <message>
        <source>Center ROI</source>
        <translation>ROIを中央へ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>SaveImgDlg</name>
    <message>
        <source>Save Images</source>
        <translation>画像の保存</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>フォルダー:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>プレフィックス:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>ファイル形式:</translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation>ピクセル深度:</translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation>出力Fps:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>To</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Region of Interest:</source>
        <translation>関心領域:</translation>
    </message>
    <message>
        <source>1920x1080</source>
        <translation>1920x1080</translation>
    </message>
    <message>
        <source>Edit ROI...</source>
        <translation>ROIを編集...</translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation>番号リセット</translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation>変換後に削除</translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation>画像にタイムスタンプを印字</translation>
    </message>
    <message>
        <source>Scale to original size (3D)</source>
        <translation>元のサイズに拡大縮小 (3D)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Save directory</source>
        <translation>保存先フォルダー</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation>コーデックなし</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
</context>
<context>
    <name>SdDuplicator</name>
    <message>
        <source>Saving block %v of %m (%p%)</source>
        <translation>ブロックを保存中 %v / %m (%p%)</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>ダウンロードフォルダー:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Render images with OpenGL:</source>
        <translation>OpenGLで画像を描画:</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>言語:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>TimeStampDlg</name>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Acquisition Name</source>
        <translation>撮影名</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Frame Index</source>
        <translation>フレーム番号</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>Time from Trigger</source>
        <translation>トリガーからの時間</translation>
    </message>
    <message>
        <source>Time from Start</source>
        <translation>開始からの時間</translation>
    </message>
    <message>
        <source>IRIG/GPS/PTP Time</source>
        <translation>IRIG/GPS/PTP 時刻</translation>
    </message>
    <message>
        <source>Leap seconds</source>
        <translation>うるう秒</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Precision [digits]</source>
        <translation>精度 [桁]</translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation>UTCオフセット</translation>
    </message>
    <message>
        <source>Time Stamp Configuration</source>
        <translation>タイムスタンプ設定</translation>
    </message>
    <message>
        <source>Enable time stamp.</source>
        <translation>タイムスタンプを有効にする</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>共通設定</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>フォント名</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>フォントの色</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Top-Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top-Center</source>
        <translation>上中央</translation>
    </message>
    <message>
        <source>Top-Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom-Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom-Center</source>
        <translation>下中央</translation>
    </message>
    <message>
        <source>Bottom-Right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Center-Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>サンプル</translation>
    </message>
</context>
<context>
    <name>TimeStampSettings</name>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Gray 50%</source>
        <translation>グレー 50%</translation>
    </message>
    <message>
        <source>Gray 25%</source>
        <translation>グレー 25%</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>暗い赤</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>暗い黄</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>暗い緑</translation>
    </message>
    <message>
        <source>Dark Cyan</source>
        <translation>暗いシアン</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>暗い青</translation>
    </message>
    <message>
        <source>Dark Magenta</source>
        <translation>暗いマゼンタ</translation>
    </message>
    <message>
        <source>Dark Orange</source>
        <translation>暗いオレンジ</translation>
    </message>
</context>
<context>
    <name>TouchPad</name>
    <message>
        <source>Touch Pad</source>
        <translation>タッチパッド</translation>
    </message>
    <message>
        <source>&lt;-</source>
        <translation>&lt;-</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Enter raw file name</source>
        <translation>RAWファイル名を入力</translation>
    </message>
</context>
<context>
    <name>sarnik::QOptWidget</name>
    <message>
        <source>Main</source>
        <translation>メイン</translation>
    </message>
    <message>
        <source>RAW Files</source>
        <translation>RAWファイル</translation>
    </message>
    <message>
        <source>Images / Clips</source>
        <translation>画像 / クリップ</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation>SSD/SDカード</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Removable SSD</source>
        <translation>リムーバブルSSD</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SDカード</translation>
    </message>
</context>
<context>
    <name>sarnik::QSysBtnToolbar</name>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>Go to left</source>
        <translation>左へ移動</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>右へ移動</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Batch Conversion</source>
        <translation>一括変換</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>ズーム選択</translation>
    </message>
    <message>
        <source>Processing menu</source>
        <translation>処理メニュー</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>タイムスタンプ</translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation>SDカードの複製</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>ゼロ位置を設定</translation>
    </message>
    <message>
        <source>First image</source>
        <translation>最初の画像</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>前の画像</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation>再生停止</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>順方向再生</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>次の画像</translation>
    </message>
    <message>
        <source>Last image</source>
        <translation>最後の画像</translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation>単発/ループ再生</translation>
    </message>
</context>
<context>
    <name>sarnik::QTopBar</name>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
</context>
</TS>
